#!/usr/bin/env bash
# The floor of each report screen_timing times: the rows its screen reads, read by psql with the
# same calls and arguments (unaligned, to /dev/null), the median of three runs. With the lines
# screen_timing printed for the same book, each report's all_rows_s is also given as a ratio to
# its floor.
#
#   tools/report_floors.sh DATABASE [SCREEN_TIMING_OUTPUT]
#
# The server is psql's (PGHOST, PGPORT, PGUSER); the company register database is ZAVCOL_REGISTER
# (default zavcol). The periods are screen_timing's: the company's year, and the month of the
# book's last receipt.
set -euo pipefail
db=${1:?usage: report_floors.sh DATABASE [SCREEN_TIMING_OUTPUT]}
timings=${2:-}
register=${ZAVCOL_REGISTER:-zavcol}

ask() { psql -X -A -t -q -d "$1" -v db="$db" <<<"$2"; }

# The database's name reaches the query as a psql variable, quoted by psql.
if ! read -r year_from year_to < <(ask "$register" \
  "SELECT c_From || ' ' || c_To FROM Company WHERE lower(c_File) = lower(:'db')"); then
  echo "report_floors.sh: the register $register lists no company in the database $db" >&2
  exit 1
fi
read -r month_from month_to < <(ask "$db" \
  "SELECT d - extract(day FROM date '1899-12-30' + d)::int + 1 || ' ' ||
          (date_trunc('month', date '1899-12-30' + d) + interval '1 month' - interval '1 day')::date
            - date '1899-12-30'
   FROM (SELECT max(Rcpt_Date) AS d FROM ColLoanReceipt_Master) x")

# Each report's reads, as its screen makes them (book 1: the original vouchers). The voucher
# register reads the year's direct vouchers as it opens, then every voucher of the year.
declare -A reads=(
  [DayBookYear]="SELECT * FROM Stp_AccVoucherList($year_from, $year_to, 0, 0, '', 1, 0)"
  [LedgerCashYear]="SELECT * FROM Stp_AccQueryLedgerVoucherStart(2, false, $year_from, $year_from, 0, 1);
SELECT * FROM Udf_AccLedgerVoucherRows('{2}', $year_from, $year_to, 0, 1)"
  [VoucherRegisterYear]="SELECT * FROM Stp_AccVoucherList($year_from, $year_to, 0, 0, '', 1, 1);
SELECT * FROM Stp_AccVoucherList($year_from, $year_to, 0, 0, '', 1, 0)"
  [CollectionListMonth]="SELECT * FROM Stp_CollectionList($month_from, $month_to, 0, 0, 0, 0, 0, 0, 0)
 ORDER BY Loan_Date NULLS FIRST, Loan_Sno NULLS FIRST, Rcpt_Date NULLS FIRST"
  [PendingDues]="SELECT * FROM Stp_ColLoanPendingDetails($month_to, 0, 0, 0, 0, 0, 0, 0, 1000, 0, 0)"
  [TrialBalanceYear]="SELECT * FROM Stp_AccQueryTrialBalance(1, $year_from, $year_to, 0, 0, 1)"
  [ProfitLossYear]="SELECT * FROM Stp_AccQueryProfitLoss($year_from, $year_to, true, 0, 1)"
  [BalanceSheetYear]="SELECT * FROM Stp_AccQueryBalanceSheet($year_from, $year_to, true, 0, 1)"
  [BusinessStatusYear]="SELECT * FROM Stp_ColBusinessStatus($year_from, $year_to, 1, 0, 0)"
)
order=(DayBookYear LedgerCashYear VoucherRegisterYear CollectionListMonth PendingDues TrialBalanceYear
       ProfitLossYear BalanceSheetYear BusinessStatusYear)

seconds_of() {
  local started ended
  started=$(date +%s%N)
  psql -X -A -t -q -d "$db" -o /dev/null -c "${reads[$1]}"
  ended=$(date +%s%N)
  echo $(( (ended - started) / 1000000 ))
}

for report in "${order[@]}"; do
  runs=()
  for _ in 1 2 3; do runs+=("$(seconds_of "$report")"); done
  median=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p)
  floor=$(awk -v ms="$median" 'BEGIN { printf "%.2f", ms / 1000 }')
  line="$report floor_s=$floor"
  if [[ -n "$timings" ]]; then
    all=$(awk -v r="$report" '$1 == r { for (i = 2; i <= NF; ++i) if ($i ~ /^all_rows_s=/) print substr($i, 12) }' "$timings")
    [[ -n "$all" ]] && line+=" all_rows_s=$all ratio=$(awk -v a="$all" -v f="$floor" 'BEGIN { printf "%.1f", a / f }')"
  fi
  echo "$line"
done
