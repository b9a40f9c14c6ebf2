#!/usr/bin/env bash
# Follows README.md's "A standby of the office server" as written, on a fresh pair of machines
# played by two clusters on this computer: the office server "books" (TLS on) and the standby's
# machine "spare" (PostgreSQL installed, a cluster of its own). Each machine keeps its
# configuration as the layout says: "apart", in a folder of its own as on Debian, or "inside", in
# the data folder itself as elsewhere (CONF is then the data folder); without a layout both are
# followed, one after the other. Every command block of the section runs as it stands, as the postgres
# system user, on the machine its marker names; only the settings block is replaced by this
# pair's values. Between the blocks the script checks what each step promised: streaming, a
# row written on the primary read on the standby, the promoted standby taking writes after the
# primary was lost, and the old primary rewound into a streaming standby of the new one, on its
# own port with its own certificate.
#
#   testsupport/standby_road.sh [README.md [apart|inside]]      (as root; exits 77, skipped, otherwise)
set -euo pipefail

readme=${1:-$(dirname "$0")/../README.md}
layout=${2:-}
if [[ $(id -u) != 0 ]]; then
  echo "skipped: the road runs as the postgres system user; run as root"
  exit 77
fi
if [[ -z $layout ]]; then
  for layout in apart inside; do bash "$0" "$readme" "$layout" || exit; done
  exit 0
fi
[[ $layout == apart || $layout == inside ]] || { echo "the layout is apart or inside, not $layout"; exit 2; }
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[[ -x $bin/pg_basebackup ]] || { echo "no PostgreSQL server programs"; exit 1; }

root=$(mktemp -d /tmp/zavcol-road-XXXXXX)
chmod 755 "$root"
log=$root/road.log
# A machine's configuration folder (the README's CONF).
conf_of() {
  if [[ $layout == apart ]]; then echo "$root/$1/conf"; else echo "$root/$1/data"; fi
}
cleanup() {
  for machine in books spare; do
    [[ -f $root/$machine/data/postmaster.pid ]] &&
      runuser -u postgres -- "$bin/pg_ctl" -D "$(conf_of "$machine")" -m immediate -w stop >/dev/null 2>&1 || true
  done
  rm -rf "$root"
}
trap cleanup EXIT
# A run ended from outside stops its servers too.
trap 'exit 1' INT TERM HUP PIPE
fail() {
  echo "FAILED ($layout): $*"
  echo "---- road log"
  cat "$log"
  for machine in books spare; do
    echo "---- $machine server log"
    tail -n 30 "$(conf_of "$machine")/"*.log 2>/dev/null || true
  done
  exit 1
}

# A TCP port nobody listens on.
free_port() {
  local port
  for ((port = 20000 + RANDOM % 20000; ; port++)); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
}
books_port=$(free_port)
spare_port=$(free_port)
while [[ $spare_port == "$books_port" ]]; do spare_port=$(free_port); done

as_postgres() { runuser -u postgres -- "$@"; }

# The office CA, and the office server's certificate for the name the desks use.
mkdir -p "$root/ca"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "/CN=Office CA" \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
  -keyout "$root/ca/ca.key" -out "$root/ca/ca.crt" >>"$log" 2>&1
chown -R postgres:postgres "$root/ca"

# Both machines' sockets in one folder, as each machine has its own /var/run/postgresql: a
# configuration copied from one machine to the other names the same folder.
mkdir -p "$root/run"
chown postgres:postgres "$root/run"

# A machine: a cluster with its configuration where the layout keeps it, reached on the socket
# folder and on localhost; only local logins until the administrator adds lines.
make_machine() {
  local machine=$1 port=$2 dir=$root/$1 conf
  conf=$(conf_of "$machine")
  mkdir -p "$dir"
  chown postgres:postgres "$dir"
  as_postgres "$bin/initdb" -D "$dir/data" -U postgres -E UTF8 --auth-local=peer --auth-host=reject >>"$log" 2>&1
  if [[ $layout == apart ]]; then
    as_postgres mkdir "$conf"
    as_postgres mv "$dir/data/postgresql.conf" "$dir/data/pg_hba.conf" "$dir/data/pg_ident.conf" "$conf/"
    as_postgres bash -c "cat >>'$conf/postgresql.conf' <<END
data_directory = '$dir/data'
hba_file = '$conf/pg_hba.conf'
ident_file = '$conf/pg_ident.conf'
END"
  fi
  as_postgres bash -c "cat >>'$conf/postgresql.conf' <<END
port = $port
unix_socket_directories = '$root/run'
listen_addresses = 'localhost'
END
printf 'local all all peer\nlocal replication all peer\n' >'$conf/pg_hba.conf'"
}
make_machine books "$books_port"
make_machine spare "$spare_port"
# The office server as the desks' section of the README sets it up: TLS with its certificate,
# beside its configuration. Its fingerprint says later whose certificate it serves.
books_conf=$(conf_of books)
openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=localhost \
  -addext subjectAltName=DNS:localhost -keyout "$books_conf/server.key" -out "$books_conf/server.csr" >>"$log" 2>&1
openssl x509 -req -in "$books_conf/server.csr" -CA "$root/ca/ca.crt" -CAkey "$root/ca/ca.key" -days 2 \
  -copy_extensions copy -out "$books_conf/server.crt" >>"$log" 2>&1
chown postgres:postgres "$books_conf/server."*
chmod 600 "$books_conf/server.key"
books_certificate=$(openssl x509 -noout -fingerprint -sha256 -in "$books_conf/server.crt")
as_postgres bash -c "printf \"ssl = on\nssl_cert_file = '%s'\nssl_key_file = '%s'\n\" '$books_conf/server.crt' '$books_conf/server.key' >>'$books_conf/postgresql.conf'"
for machine in books spare; do
  as_postgres "$bin/pg_ctl" -D "$(conf_of "$machine")" -l "$(conf_of "$machine")/server.log" -w start >>"$log" 2>&1 ||
    fail "the $machine machine's server did not start"
done

# The README's command blocks in order, each with the machine its marker names.
machines=()
blocks=()
mapfile -t lines <"$readme"
machine=
for ((i = 0; i < ${#lines[@]}; i++)); do
  if [[ ${lines[i]} =~ \<!--\ road:\ ([a-z]+)\ --\> ]]; then
    machine=${BASH_REMATCH[1]}
    continue
  fi
  [[ -n $machine ]] || continue
  [[ -z ${lines[i]//[[:space:]]/} ]] && continue
  # The indented block right after the marker; its common indentation taken off.
  block=()
  indent=${lines[i]%%[^ ]*}
  for (( ; i < ${#lines[@]}; i++)); do
    line=${lines[i]}
    if [[ -n ${line//[[:space:]]/} && ${line:0:${#indent}} != "$indent" ]]; then break; fi
    block+=("${line:${#indent}}")
  done
  ((i--))
  machines+=("$machine")
  blocks+=("$(printf '%s\n' "${block[@]}")")
  machine=
done
expected=(settings primary standby primary standby standby standby primary standby)
[[ "${machines[*]}" == "${expected[*]}" ]] ||
  fail "the README's road has the blocks (${machines[*]}), this script follows (${expected[*]})"

# The settings block for this pair, and each machine's own data and configuration folders.
settings() {
  cat <<END
PRIMARY=localhost PRIMARY_PORT=$books_port
STANDBY=localhost STANDBY_PORT=$spare_port
OFFICE_NET=samenet
CA=$root/ca/ca.crt CA_KEY=$root/ca/ca.key
PGDATA=$root/$1/data CONF=$(conf_of "$1")
export PATH=$bin:\$PATH
export PGHOST=$root/run
END
}
step=0
run_block() {
  local machine=books
  [[ ${machines[step]} == standby ]] && machine=spare
  echo "---- block $step on $machine:" >>"$log"
  echo "${blocks[step]}" >>"$log"
  output=$(cd /tmp && as_postgres env -i HOME=/tmp LANG=C.UTF-8 bash -euo pipefail -c "$(settings "$machine")
${blocks[step]}" 2>&1) || { echo "$output" >>"$log"; fail "block $step on $machine"; }
  echo "$output" >>"$log"
  ((++step))
}
sql() {  # machine, statement: the first value
  as_postgres "$bin/psql" -h "$root/run" -p "$([[ $1 == books ]] && echo "$books_port" || echo "$spare_port")" \
    -U postgres -d postgres -Atqc "$2"
}
wait_for() {  # machine, statement, expected value
  for _ in $(seq 600); do
    [[ $(sql "$1" "$2" 2>/dev/null) == "$3" ]] && return 0
    sleep 0.1
  done
  fail "$1 never answered '$3' to: $2"
}

step=1
run_block  # 1: replication role, slot, pg_hba line, wal_log_hints, restart
run_block  # 2: the standby from a base backup, its certificate and settings, started
wait_for books "SELECT count(*) FROM pg_stat_replication WHERE state = 'streaming'" 1
run_block  # 3: checked on the primary
grep -q streaming <<<"$output" || fail "the primary lists no streaming standby"
run_block  # 3: checked on the standby
grep -Eq '^ *t *\|' <<<"$output" || fail "the standby is not in recovery"
sql books "CREATE TABLE road(note text); INSERT INTO road VALUES ('before the loss')"
wait_for spare "SELECT count(*) FROM road" 1
[[ $(sql books "SELECT count(*) FROM pg_stat_ssl JOIN pg_stat_replication USING (pid) WHERE ssl") == 1 ]] ||
  fail "the replication connection is not encrypted"

# The office server's machine is lost.
as_postgres "$bin/pg_ctl" -D "$books_conf" -m immediate -w stop >>"$log" 2>&1
run_block  # 5: promoted
wait_for spare "SELECT pg_is_in_recovery()" f
sql spare "INSERT INTO road VALUES ('after the promotion')"

run_block  # 6: slot and a password for the rewind on the new primary
run_block  # 6: the old primary rewound and started as a standby
wait_for spare "SELECT count(*) FROM pg_stat_replication WHERE state = 'streaming'" 1
run_block  # 6: the password gone again, the new standby listed
grep -q streaming <<<"$output" || fail "the new primary lists no streaming standby"
wait_for books "SELECT string_agg(note, ', ' ORDER BY note) FROM road" "after the promotion, before the loss"
sql spare "INSERT INTO road VALUES ('back as a pair')"
wait_for books "SELECT count(*) FROM road" 3
[[ $(sql spare "SELECT rolpassword IS NULL FROM pg_authid WHERE rolname = 'postgres'") == t ]] ||
  fail "postgres kept its rewind password"
# The old primary came back as itself: its own port, and its own certificate to the desks.
[[ $(sql books "SHOW port") == "$books_port" ]] || fail "the old primary left its own port"
served=$(openssl s_client -starttls postgres -connect "127.0.0.1:$books_port" </dev/null 2>>"$log" |
  openssl x509 -noout -fingerprint -sha256 2>>"$log") || true
[[ $served == "$books_certificate" ]] || fail "the old primary serves another certificate than its own (${served:-none})"
echo "The README's standby road was followed as written, configuration $layout: 1 passed, 0 failed"
