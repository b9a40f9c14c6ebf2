/*
 * Turns the shared keys found by an upgrade into sentences for the user. For each key, recordTexts
 * picks the query for the key's table, binds the serials and names the records; sharedKeyLines
 * joins them with a remedy. tellSharedKeys then sends the lines to the error log, to a text file
 * named after the database and, shortened, to a message box. The lines are built once and reused,
 * so the three places tell the same story.
 */
#include "shared_keys_report.h"

#include <map>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "Command.h"
#include "clsUtility.h"
#include "program_folder.h"
#include "shell/helpers.h"

namespace company {

namespace {

// How each table's records are named to people: serial, kind, name and the details that tell
// it from its namesake (ID or code, area or group), for the serials bound as $1.
const std::map<QString, QString>& recordQueries() {
  // The party's area is its first address's, as the loan lists show it.
  static const QString partyArea = QStringLiteral(
      "LEFT JOIN LATERAL (SELECT ar.Area_Name FROM AccLedger_Address ad JOIN AccArea_Master ar ON ar.Area_Sno = ad.Area_Sno "
      "WHERE ad.Led_Sno = l.Led_Sno ORDER BY ad.AddressType <> 1, ad.Address_Sno LIMIT 1) a ON true ");
  // Map keys are in lower case to suit the lookup in recordTexts. Each query must return serial,
  // kind, name and details in that order, as they are read by position. Joining text to nullif(x,
  // '') gives NULL for an empty field, and concat_ws leaves NULLs out, so no bare "ID " or "Alias
  // " appears. partyArea expects the ledger under the alias l and supplies the area as a; its sort
  // puts address type 1 first, because false sorts before true.
  static const std::map<QString, QString> queries = {
      {QStringLiteral("colpartymaster"),
       QStringLiteral("SELECT p.Party_Sno, 'Party', l.Led_Name, concat_ws(', ', 'ID ' || nullif(p.Party_ID, ''), "
                      "'Area ' || a.Area_Name) FROM ColPartyMaster p JOIN AccLedger_Master l ON l.Led_Sno = p.Party_LedSno ") +
           partyArea + QStringLiteral("WHERE p.Party_Sno = ANY($1::text::integer[])")},
      {QStringLiteral("accledger_master"),
       QStringLiteral("SELECT l.Led_Sno, CASE WHEN p.Party_Sno IS NULL THEN 'Ledger' ELSE 'Party' END, l.Led_Name, "
                      "concat_ws(', ', 'ID ' || nullif(p.Party_ID, ''), 'Alias ' || nullif(l.Led_Alias, ''), "
                      "CASE WHEN p.Party_Sno IS NOT NULL AND a.Area_Name IS NOT NULL THEN 'Area ' || a.Area_Name "
                      "ELSE 'Group ' || g.Led_GrpName END) "
                      "FROM AccLedger_Master l LEFT JOIN AccLedGrp_Master g ON g.Led_GrpSno = l.Led_GrpSno "
                      "LEFT JOIN ColPartyMaster p ON p.Party_LedSno = l.Led_Sno ") +
           partyArea + QStringLiteral("WHERE l.Led_Sno = ANY($1::text::integer[])")},
      {QStringLiteral("accledgrp_master"),
       QStringLiteral("SELECT g.Led_GrpSno, 'Ledger Group', g.Led_GrpName, concat_ws(', ', 'Alias ' || nullif(g.Led_GrpAlias, ''), "
                      "'Under ' || u.Led_GrpName) FROM AccLedGrp_Master g "
                      "LEFT JOIN AccLedGrp_Master u ON u.Led_GrpSno = g.Led_GrpUnder AND u.Led_GrpSno <> g.Led_GrpSno "
                      "WHERE g.Led_GrpSno = ANY($1::text::integer[])")},
      {QStringLiteral("accarea_master"),
       QStringLiteral("SELECT r.Area_Sno, 'Area', r.Area_Name, 'Branch ' || b.Branch_Name FROM AccArea_Master r "
                      "LEFT JOIN GenBranch b ON b.Branch_Sno = r.Branch_Sno WHERE r.Area_Sno = ANY($1::text::integer[])")},
      {QStringLiteral("accvchseries_table"),
       QStringLiteral("SELECT s.Series_Sno, 'Voucher Series', s.Series_Name, concat_ws(', ', 'Type ' || t.VchType_Name, "
                      "'Branch ' || b.Branch_Name) FROM AccVchSeries_Table s "
                      "LEFT JOIN AccVchType_Master t ON t.VchType_Sno = s.VchType_Sno "
                      "LEFT JOIN GenBranch b ON b.Branch_Sno = s.Branch_Sno WHERE s.Series_Sno = ANY($1::text::integer[])")},
      {QStringLiteral("colgroupmaster"),
       QStringLiteral("SELECT Group_Sno, 'Group', Group_Name, 'Code ' || nullif(Group_Code, '') FROM ColGroupMaster "
                      "WHERE Group_Sno = ANY($1::text::integer[])")},
      {QStringLiteral("genbranch"),
       QStringLiteral("SELECT Branch_Sno, 'Branch', Branch_Name, 'Code ' || nullif(Branch_Code, '') FROM GenBranch "
                      "WHERE Branch_Sno = ANY($1::text::integer[])")},
      {QStringLiteral("gensecurity_type"),
       QStringLiteral("SELECT Security_Sno, 'Security Type', Security_Name, NULL FROM GenSecurity_Type "
                      "WHERE Security_Sno = ANY($1::text::integer[])")},
      {QStringLiteral("genuser_table"),
       QStringLiteral("SELECT User_SNo, 'User', User_Name, NULL FROM GenUser_Table WHERE User_SNo = ANY($1::text::integer[])")},
  };
  return queries;
}

// Each record of the key as people know it, in the order of the key's serials.
QStringList recordTexts(const QString& cnn, const db::SharedKey& key) {
  const auto query = recordQueries().find(key.table.toLower());
  // A table without a query gives an empty list, and the caller then states the number of records
  // instead of their names.
  if (query == recordQueries().end()) return {};
  QStringList serials;
  for (int serial : key.serials) serials << QString::number(serial);
  db::Command command(cnn);
  // The serials travel as one text parameter in PostgreSQL's array form: 12 and 47 become {12,47}.
  // They are integers, so no quoting is needed.
  const auto rows = command.executeStatement(query->second,
                                             {db::Value::text(QLatin1Char('{') + serials.join(QLatin1Char(',')) + QLatin1Char('}'))});
  if (!rows) return {};
  // The queries set no order for their rows, so the texts are kept by serial and then read out in
  // the key's own order.
  std::map<int, QString> bySerial;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    const QString details = rows->Fields(3).toText();
    // A group "Savings" with code 7 becomes Group "Savings" (Code 7); without details the brackets
    // go too. The three texts are filled in by one arg call, so a % inside a name is not taken for
    // a placeholder.
    bySerial[rows->Fields(0).toInt()] = QStringLiteral("%1 \"%2\"%3")
                                            .arg(rows->Fields(1).toText(), rows->Fields(2).toText().trimmed(),
                                                 details.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(details));
  }
  QStringList texts;
  for (int serial : key.serials)
    if (bySerial.count(serial)) texts << bySerial[serial];
  return texts;
}

// "another name", "another ID", "another code": what one of the records needs.
QString remedy(const db::SharedKey& key) {
  // The last word of the label says what to change: a label ending in "Name" gives "name", while
  // "ID" keeps its capitals. A label of one word is used whole.
  QString what = key.label.section(QLatin1Char(' '), -1);
  if (what != QLatin1String("ID")) what = what.toLower();
  // Two holders are set apart by changing one. Three need two changes, hence "all but one of
  // them".
  const QString whom = key.serials.size() > 2 ? QStringLiteral("all but one of them") : QStringLiteral("one of them");
  return QStringLiteral("Give %1 another %2.").arg(whom, what);
}

// Lines shown in the box; the file holds them all.
constexpr int LinesShown = 10;

}  // namespace

QStringList sharedKeyLines(const QString& cnn, const std::vector<db::SharedKey>& keys) {
  QStringList lines;
  for (const db::SharedKey& key : keys) {
    const QStringList records = recordTexts(cnn, key);
    // The count stands in when no record could be named. If some were named, just those are
    // listed, without a count of the rest.
    const QString holders = records.isEmpty() ? QStringLiteral("%1 Records").arg(key.serials.size())
                                              : records.join(QStringLiteral("; "));
    lines << QStringLiteral("%1 \"%2\" is shared by %3. %4").arg(key.label, key.shown.trimmed(), holders, remedy(key));
  }
  return lines;
}

// The name holds no date, so a later run for the same database replaces the earlier list.
QString sharedKeyFile(const QString& databaseName) {
  return QDir::toNativeSeparators(
      QFileInfo(basekit::programFolder() + QStringLiteral("/Shared Keys of %1.txt").arg(databaseName)).absoluteFilePath());
}

void tellSharedKeys(const QString& cnn, const QString& databaseName, const std::vector<db::SharedKey>& keys) {
  if (keys.empty()) return;
  const QStringList lines = sharedKeyLines(cnn, keys);
  // Logged before the file is tried, so that the message may point to the error log when the file
  // cannot be written.
  for (const QString& line : lines) appendErrorLine(line, databaseName, QStringLiteral("Upgrade"));
  const QString path = sharedKeyFile(databaseName);
  QFile file(path);
  // Writes are buffered, so a full disk may show up no sooner than the flush; it therefore counts
  // towards success. A failed open stops the chain before anything is written.
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) &&
                       file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) >= 0 && file.flush();
  QStringList shown = lines.mid(0, LinesShown);
  // With 12 lines the box shows 10 and "... and 2 more."; with exactly 10 this line is not added.
  if (lines.size() > LinesShown) shown << QStringLiteral("... and %1 more.").arg(lines.size() - LinesShown);
  const QString where = written ? QStringLiteral("The whole list is in %1..").arg(path)
                                : QStringLiteral("The list could not be written to %1 (%2); it is in the error log..")
                                      .arg(path, file.errorString());
  clsUtility::ShowMessage(QStringLiteral("The upgrade is complete. Some Records share a Name, ID or Code: the older "
                                         "version kept them apart, the new one reads them alike. Each is kept and can "
                                         "be altered as it is; a new Record cannot take a shared one.\n\n") +
                              shown.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + where,
                          7);
}

}  // namespace company
