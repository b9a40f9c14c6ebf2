/*
 * Keeps, in the save's own transaction, a token row with the rows the save's call answered, and
 * turns that row back into an answer for a desk that never got it. The noting call gathers the
 * rows as JSON lines in a transaction-local setting and the token statement moves them into the
 * token's row, so both must run in one transaction, in that order. Reads sent behind the save find
 * its key through the token on the server, and the settled cells are put together again as a
 * recordset.
 */
#include "save_token.h"

#include <algorithm>
#include <QRegularExpression>
#include <QUuid>
#include "Command.h"
#include "Connection.h"

namespace db {

namespace {

// A token is looked up right after its save; a few of those older than a week go with each new
// one, never waiting on another desk's (SKIP LOCKED).
const char* const TokenSchema = R"sql(
CREATE TABLE IF NOT EXISTS Save_Tokens (
  Save_Token uuid PRIMARY KEY,
  Stored_On timestamptz NOT NULL DEFAULT now(),
  Not_Stored boolean NOT NULL DEFAULT false,
  Answer text);
CREATE INDEX IF NOT EXISTS Ix_Save_Tokens_Stored_On ON Save_Tokens (Stored_On);
CREATE OR REPLACE FUNCTION Udf_NoteAnswer(p_Row json) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('zavcol.save_answer',
                     coalesce(current_setting('zavcol.save_answer', true), '') || p_Row::text || chr(10), true);
END $$;
CREATE OR REPLACE FUNCTION Udf_NoteSave(p_Token uuid) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF txid_current_if_assigned() IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO Save_Tokens (Save_Token, Answer)
  VALUES (p_Token, nullif(current_setting('zavcol.save_answer', true), ''));
  DELETE FROM Save_Tokens WHERE ctid = ANY (ARRAY(
    SELECT ctid FROM Save_Tokens WHERE Stored_On < now() - interval '7 days' LIMIT 20 FOR UPDATE SKIP LOCKED));
END $$;
CREATE OR REPLACE FUNCTION Udf_StoredKey(p_Token uuid) RETURNS integer LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_First json;
BEGIN
  SELECT split_part(T.Answer, chr(10), 1)::json INTO v_First FROM Save_Tokens T
  WHERE T.Save_Token = p_Token AND NOT T.Not_Stored AND T.Answer IS NOT NULL;
  IF json_typeof(v_First) = 'object' THEN
    RETURN (SELECT value FROM json_each_text(v_First) LIMIT 1)::integer;
  END IF;
  RETURN (v_First #>> '{}')::integer;
END $$;
-- The token taken for a save whose answer was lost: waits while that save is still running
-- (its token's key is held), then answers whether it stored, and its answer cell by cell, in order.
CREATE OR REPLACE FUNCTION Udf_SettleSave(p_Token uuid)
RETURNS TABLE (Stored boolean, Row_No integer, Column_No integer, Column_Name text, Column_Value text)
LANGUAGE plpgsql AS $$
DECLARE
  v_Answer text;
  v_Line json;
BEGIN
  INSERT INTO Save_Tokens (Save_Token, Not_Stored) VALUES (p_Token, true) ON CONFLICT (Save_Token) DO NOTHING;
  SELECT NOT T.Not_Stored, T.Answer INTO Stored, v_Answer FROM Save_Tokens T WHERE T.Save_Token = p_Token;
  IF v_Answer IS NULL THEN
    RETURN NEXT;
    RETURN;
  END IF;
  FOR v_Line, Row_No IN
    SELECT line::json, n FROM unnest(string_to_array(rtrim(v_Answer, chr(10)), chr(10))) WITH ORDINALITY AS u(line, n) ORDER BY n
  LOOP
    IF json_typeof(v_Line) = 'object' THEN
      RETURN QUERY SELECT Stored, Row_No, e.n::integer, e.key, e.value
                   FROM json_each_text(v_Line) WITH ORDINALITY AS e(key, value, n) ORDER BY e.n;
    ELSE
      Column_No := 1;
      Column_Name := 'answer';
      Column_Value := v_Line #>> '{}';
      RETURN NEXT;
    END IF;
  END LOOP;
END $$;
)sql";

}  // namespace

// IF NOT EXISTS leaves an older table as it stands, so a column added to the script reaches such a
// database only through an ALTER of its own; the functions are replaced each time.
void laySaveTokens(Connection& connection) { connection.executeScript(QString::fromLatin1(TokenSchema)); }

QString newSaveToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Cuts the fixed start off the plain call and uses the rest as a row source: p($1) becomes SELECT
// answer.* FROM p($1) AS answer, Udf_NoteAnswer(...) AS noted. The function runs for each answered
// row and adds one line, while answer.* keeps its void column out of the result. If the start of
// procedureCallText's text changes, the cut must change with it.
QString callNotingAnswer(const QString& procedure, size_t parameterCount) {
  const QString call = procedureCallText(procedure, parameterCount);  // SELECT * FROM procedure(...)
  return QStringLiteral("SELECT answer.* FROM %1 AS answer, Udf_NoteAnswer(to_json(answer)) AS noted")
      .arg(call.mid(QStringLiteral("SELECT * FROM ").size()));
}

FlightStatement storeTokenStatement(const QString& token) {
  return {QStringLiteral("SELECT Udf_NoteSave($1::uuid)"), {Value::text(token)}};
}

namespace {

// The kind is checked as well as the text, so a text parameter that happens to read -2147483648 is
// not taken for the key.
bool isStoredKey(const Value& value) {
  return value.kind() == Value::Kind::Int && value.wireText() == QByteArray::number(StoredKey);
}

}  // namespace

bool namesStoredKey(const FlightStatement& statement) {
  return std::any_of(statement.params.begin(), statement.params.end(), isStoredKey);
}

// Each marked parameter keeps its place but carries the token, and its placeholder is wrapped:
// WHERE id = $1 becomes WHERE id = Udf_StoredKey($1::uuid). The other parameters keep their
// numbers and values.
FlightStatement readOfStoredKey(const FlightStatement& statement, const QString& token) {
  FlightStatement read = statement;
  for (size_t i = 0; i < read.params.size(); ++i) {
    if (!isStoredKey(read.params[i])) continue;
    read.params[i] = Value::text(token);
    // The lookahead keeps $1 from matching the start of $10.
    const QRegularExpression place(QStringLiteral("\\$%1(?!\\d)").arg(i + 1));
    read.sql.replace(place, QStringLiteral("Udf_StoredKey($%1::uuid)").arg(i + 1));
  }
  return read;
}

// Answers null when the token has no row, is marked not stored or kept no answer.
FlightStatement storedKeyStatement(const QString& token) {
  return {QStringLiteral("SELECT Udf_StoredKey($1::uuid)"), {Value::text(token)}};
}

// The SQL text needs no change here, as the real key takes the mark's place as an integer too.
FlightStatement withStoredKey(const FlightStatement& statement, std::int32_t key) {
  FlightStatement read = statement;
  for (Value& param : read.params)
    if (isStoredKey(param)) param = Value::integer(key);
  return read;
}

std::optional<Recordset> answerFromSettled(const Recordset& settled) {
  // Stored, Row_No, Column_No, Column_Name, Column_Value: a row per cell, in order.
  std::vector<FieldInfo> fields;
  std::vector<std::vector<QVariant>> rows;
  for (int i = 0; i < settled.rowCountUnfiltered(); ++i) {
    // A row without a Row_No says only whether the save was stored and carries no cell.
    if (settled.cell(i, 1).isNull()) continue;
    const int row = settled.cell(i, 1).toInt();
    // The first row names the columns: cells (1, 1, a), (1, 2, b), (2, 1, a), (2, 2, b) give the
    // fields a and b and two rows.
    if (row == 1) fields.push_back({settled.cell(i, 3).toString(), FieldType::Text});
    // A higher number starts a new row; this relies on the numbers running from 1 without gaps and
    // the cells coming in order.
    if (static_cast<int>(rows.size()) < row) rows.emplace_back();
    rows.back().push_back(settled.cell(i, 4));
  }
  if (fields.empty()) return std::nullopt;
  Recordset answer(fields);
  for (std::vector<QVariant>& row : rows) {
    // A row with fewer cells than the first is filled up with null values and a longer one is cut,
    // so each fits the fields.
    row.resize(fields.size());
    answer.appendRow(std::move(row));
  }
  return answer;
}

}  // namespace db
