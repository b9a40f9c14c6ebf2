/*
 * Fills the simulated machine from a folder of CSV files and writes its whole state back there in
 * readable form. The tables of machine_records supply the file names and the columns; loadState
 * brings rows into the padded or encoded form used on the line, and saveState undoes that. The
 * machine holds the state and the folder is a copy, with its files rewritten in full on each save.
 * The clock, footer and logo files are output alone: loadState does not read them back.
 */
#include "machine_state.h"
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace handheld {
namespace {

// Plain comma-separated values: a field holding a comma or a quote is quoted.
QString csvLine(const QStringList& fields) {
  QStringList out;
  for (QString field : fields) {
    // Inner quotes are doubled before the outer pair is added: a"b,c becomes "a""b,c". csvFields
    // undoes this.
    if (field.contains(u',') || field.contains(u'"'))
      field = "\"" + field.replace("\"", "\"\"") + "\"";
    out.append(field);
  }
  return out.join(u',');
}

QStringList csvFields(const QString& line) {
  QStringList fields;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    // The doubled quote must be tested before the single one, which would otherwise close the
    // field. So "a""b",c gives the two fields a"b and c.
    if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
      field += u'"';
      ++i;
    } else if (c == u'"') {
      quoted = !quoted;
    } else if (c == u',' && !quoted) {
      fields.append(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no comma after it, so it is added here.
  fields.append(field);
  return fields;
}

QList<QStringList> readCsv(const QString& path) {
  QList<QStringList> rows;
  QFile file(path);
  // A file that is absent or cannot be opened gives no rows, the same as one with just a heading.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
  QTextStream in(&file);
  in.readLine();  // the heading
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (!line.trimmed().isEmpty()) rows.append(csvFields(line));
  }
  return rows;
}

void writeText(const QString& path, const QString& text) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
    file.write(text.toUtf8());
}

// The columns must stand in the order of the widths in listKinds(), as loadState goes by position
// and skips the heading. The default case serves 'L'.
QString listHeading(char kind) {
  switch (kind) {
    case 'C': return "Name,Address1,Address2,DBName,Phone";
    case 'U': return "UserSno,Name,PassWord,Level";
    case 'G': return "Sno,Name,Index";
    case 'P': return "Party_Sno,Party_Id,PartyName,Party_phone,Party_index,Area_Sno,Company_DbName";
    default:
      return "Sno,Serial,Party_Sno,Limit,Loan_Type,Coln_Day,Loan_Amount,Loan_Interest,"
             "Loan_Document,Loan_DueAmt,TotDue,PaidDue,PendDue,RcvdAmt,BalAmt,Loan_Start,"
             "Loan_Mature,Loan_Status,Loan_Default,Loan_less";
  }
}

// The logo rows as a plain bitmap: "1" a black dot.
QString logoPicture(const QStringList& rows) {
  QString out = "P1\n384 50\n";
  for (int r = 0; r < 50; ++r) {
    const QString row = r < rows.size() ? rows[r] : QString();
    QString bits;
    for (int d = 0; d < 96; ++d) {
      // A hexadecimal digit holds four dots, so 96 digits make the 384 of a row. Missing rows,
      // short rows and unreadable digits come out white.
      const int nibble = d < row.size() ? QString(row[d]).toInt(nullptr, 16) : 0;
      // The highest bit is the leftmost dot: "A" gives 1010.
      for (int b = 3; b >= 0; --b) bits += (nibble >> b & 1) ? "1" : "0";
    }
    out += bits + "\n";
  }
  return out;
}

}  // namespace

QStringList loadState(HandheldMachine& machine, const QString& folder) {
  QStringList problems;
  const QDir dir(folder);
  for (const ListKind& kind : listKinds()) {
    QList<QStringList> records;
    for (const QStringList& row : readCsv(dir.filePath(kind.file))) {
      QStringList fields;
      // A missing column becomes a field of "*" alone and a long one is cut, so the record has the
      // exact length splitList and joinList count on: "7" in a width of 3 becomes "7**".
      for (qsizetype f = 0; f < kind.widths.size(); ++f)
        fields.append(row.value(f).left(kind.widths[f]).leftJustified(kind.widths[f], u'*'));
      records.append(fields);
    }
    // Set even when the file gave no rows, so the machine's list is replaced by an empty one and
    // not left as it was.
    machine.setList(kind.letter, records);
  }
  for (const TransactionKind& kind : transactionKinds()) {
    QList<QByteArray> records;
    int line = 1;
    for (const QStringList& row : readCsv(dir.filePath(kind.file))) {
      ++line;
      const QByteArray record = encodeTransaction(kind, row);
      if (record.isEmpty())
        problems.append(QString("%1 line %2 does not read").arg(kind.file).arg(line));
      else
        records.append(record);
    }
    machine.setTransactions(kind.letter, records);
  }
  return problems;
}

void saveState(const HandheldMachine& machine, const QString& folder) {
  QDir().mkpath(folder);
  const QDir dir(folder);
  for (const ListKind& kind : listKinds()) {
    QString text = listHeading(kind.letter) + "\n";
    // Taken by value: the stars are stripped from a copy, and the machine keeps its padded fields.
    for (QStringList fields : machine.list(kind.letter)) {
      for (QString& field : fields) field = field.replace(u'*', u' ').trimmed();
      text += csvLine(fields) + "\n";
    }
    writeText(dir.filePath(kind.file), text);
  }
  for (const TransactionKind& kind : transactionKinds()) {
    QStringList names;
    // Heading and values come from the same table, so they keep the same order.
    for (const FieldSpot& f : kind.fields) names.append(f.name);
    QString text = names.join(u',') + "\n";
    for (const QByteArray& record : machine.transactions(kind.letter))
      text += csvLine(decodeTransaction(kind, record)) + "\n";
    writeText(dir.filePath(kind.file), text);
  }
  writeText(dir.filePath("clock.txt"), machine.clock() + "\n");
  writeText(dir.filePath("footer.txt"), QString("%1\nfont %2\nfooter printing %3\nlogo printing %4\n")
                                            .arg(machine.footer())
                                            .arg(machine.footerFont())
                                            .arg(machine.footerOn() ? "on" : "off")
                                            .arg(machine.logoOn() ? "on" : "off"));
  writeText(dir.filePath("logo.pbm"), logoPicture(machine.logoRows()));
}

}  // namespace handheld
