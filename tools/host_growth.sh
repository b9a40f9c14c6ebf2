#!/usr/bin/env bash
# How this host's time grows with the data when none of the program's code is involved: plain
# statements (a hash join, a grouping, a sort) on generated tables of N and 10N rows, the small
# and the large one taking turns as the benchmarks' books do. A growth past 12x here means the
# benchmarks' growth targets cannot be judged on this host. See tools/README.md.
#
# usage: tools/host_growth.sh [rounds]      (the server from PGHOST, PGPORT, PGUSER, as psql)
set -euo pipefail
rounds=${1:-5}
database=host_growth_probe
pgbench=$(command -v pgbench || printf '%s\n' /usr/lib/postgresql/*/bin/pgbench | sort -V | tail -1)
options="-c jit=off -c work_mem=64MB -c parallel_setup_cost=5000"  # as the program's sessions
work=$(mktemp -d)
trap 'rm -rf "$work"; psql -qAt -d postgres -c "DROP DATABASE IF EXISTS $database" >/dev/null 2>&1' EXIT

psql -qAt -d postgres -c "SET client_min_messages = warning" -c "DROP DATABASE IF EXISTS $database" \
  -c "CREATE DATABASE $database" >/dev/null
for rows in 5000 50000 340000 3400000; do
  psql -q -d "$database" <<SQL
CREATE UNLOGGED TABLE a_$rows AS
  SELECT g AS k, ((g::bigint * 7919) % $rows)::integer AS r, md5(g::text) AS t,
         (g % 1000)::numeric(14,2) AS m
  FROM generate_series(1, $rows) g;
CREATE UNLOGGED TABLE b_$rows AS SELECT g AS k, g % 97 AS v FROM generate_series(1, $rows) g;
ANALYZE a_$rows; ANALYZE b_$rows;
SQL
done
psql -qAt -d "$database" -c "CREATE EXTENSION IF NOT EXISTS pg_prewarm" \
  -c "SELECT sum(pg_prewarm(oid)) FROM pg_class WHERE relname ~ '^[ab]_'" >/dev/null

statement() {  # kind rows
  case $1 in
    join) echo "SELECT count(*), sum(b.v) FROM a_$2 a JOIN b_$2 b ON b.k = a.r;" ;;
    group) echo "SELECT count(*) FROM (SELECT r % ($2 / 10), sum(m) FROM a_$2 GROUP BY 1) s;" ;;
    sort) echo "SELECT count(*) FROM (SELECT t FROM a_$2 ORDER BY t OFFSET 0) s;" ;;
  esac
}
milliseconds() {  # kind rows: the mean of enough calls to take about as long on either table
  local calls=$((3400000 / $2))
  ((calls > 200)) && calls=200
  ((calls < 3)) && calls=3
  statement "$1" "$2" > "$work/statement.sql"
  PGOPTIONS="$options" "$pgbench" -n -M prepared -f "$work/statement.sql" -t "$calls" "$database" \
    2>/dev/null | awk '/latency average/{print $4}'
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf '%-6s %9s %10s %10s %8s %s\n' probe rows 'N ms' '10N ms' growth range
for kind in join group sort; do
  for rows in 5000 340000; do
    : > "$work/small"; : > "$work/large"; : > "$work/growth"
    for ((round = 0; round < rounds; round++)); do
      small=$(milliseconds "$kind" "$rows"); large=$(milliseconds "$kind" $((rows * 10)))
      echo "$small" >> "$work/small"; echo "$large" >> "$work/large"
      awk -v s="$small" -v l="$large" 'BEGIN {printf "%.2f\n", l / s}' >> "$work/growth"
    done
    printf '%-6s %9s %10s %10s %7sx %s-%sx\n' "$kind" "$rows" "$(median < "$work/small")" \
      "$(median < "$work/large")" "$(median < "$work/growth")" \
      "$(sort -n "$work/growth" | head -1)" "$(sort -n "$work/growth" | tail -1)"
  done
done
