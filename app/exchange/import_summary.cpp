/*
 * Builds the closing report of an import as plain text and shows it in a message box.
 * importSummaryText walks the sections in order and writes a line for a count only when it is
 * above zero, apart from the stored line, which is written even for 0. The long lists go through
 * addPart, which draws on one allowance shared by all sections, so earlier lists use it up first.
 */
#include "import_summary.h"
#include <algorithm>
#include "message_service.h"

namespace exchange {

namespace {

const QString Crlf = QStringLiteral("\r\n");
const QString Indent = QStringLiteral("    ");
// A part lists this many lines and the whole summary this many, so its box stays on the
// screen; the rest are counted (the lines set aside are all in the error log and the rejects).
constexpr qsizetype ListedLines = 10;
constexpr qsizetype ListedInAll = 30;

QString lines(int count) { return QString::number(count) + (count == 1 ? QStringLiteral(" Line") : QStringLiteral(" Lines")); }

// Lowers stillListed by what it shows. A list of 40 with 30 still allowed shows 10, adds "... and
// 30 more" and leaves 20; once the allowance is 0, a list gives just its heading and "... and 40
// more".
void addPart(QStringList& out, const QString& heading, const QStringList& listed, qsizetype& stillListed) {
  out << heading;
  const qsizetype shown = std::min({listed.size(), ListedLines, stillListed});
  for (qsizetype i = 0; i < shown; ++i) out << Indent + listed[i];
  stillListed -= shown;
  if (listed.size() > shown) out << Indent + QStringLiteral("... and %1 more").arg(listed.size() - shown);
}

}  // namespace

// The collected amount appears only in the second wording; for a closed loan the excess alone is
// named.
QString addLessNote(core::Money excess, core::Money collected, bool loanClosed) {
  return loanClosed ? excess.toText2() + QStringLiteral(" stored as Add/Less: loan closed")
                    : QStringLiteral("%1 of %2 stored as Add/Less: above the balance").arg(excess.toText2(), collected.toText2());
}

QString importSummaryText(const std::vector<ImportSection>& sections) {
  QStringList out;
  // Declared outside the loop on purpose: set anew for each section, the limit would no longer
  // hold for the whole box.
  qsizetype stillListed = ListedInAll;
  for (const ImportSection& s : sections) {
    // An empty entry becomes a blank line between sections; the first section gets none.
    if (!out.isEmpty()) out << QString();
    out << s.heading;
    QString stored = s.storedWord + QStringLiteral(": ") + lines(s.storedLines) + QStringLiteral(", Amount ") +
                     s.storedAmount.toText2();
    if (s.receipts > 0) stored += QStringLiteral(", in %1 Receipt%2").arg(s.receipts).arg(s.receipts == 1 ? "" : "s");
    out << stored;
    if (s.alreadyStored > 0) out << QStringLiteral("Already Stored: ") + lines(s.alreadyStored);
    if (s.withoutAmount > 0) out << QStringLiteral("Without any Amount: ") + lines(s.withoutAmount);
    // The heading counts the full list, so the total stays right when addPart cuts the lines below
    // it.
    if (!s.skipped.isEmpty())
      addPart(out, QStringLiteral("Skipped, as Collections already stored: ") + lines(static_cast<int>(s.skipped.size())),
              s.skipped, stillListed);
    if (!s.setAside.isEmpty()) {
      QString heading = QStringLiteral("Set aside: ") + lines(static_cast<int>(s.setAside.size()));
      if (!s.setAsideWhere.isEmpty()) heading += QStringLiteral(", kept in ") + s.setAsideWhere;
      addPart(out, heading, s.setAside, stillListed);
    }
    if (!s.addLess.isEmpty())
      addPart(out, QStringLiteral("Stored as Add/Less: ") + lines(static_cast<int>(s.addLess.size())), s.addLess,
              stillListed);
    if (s.waiting > 0)
      out << QStringLiteral("Still waiting: ") + lines(s.waiting) +
                 (s.waitingNote.isEmpty() ? QString() : QStringLiteral(": ") + s.waitingNote);
    // Notes are written whole and do not use up the allowance.
    out << s.notes;
  }
  return out.join(Crlf);
}

void showImportSummary(const std::vector<ImportSection>& sections) { showImportSummary(importSummaryText(sections)); }

void showImportSummary(const QString& text) {
  basekit::BoxRequest request;
  request.title = QStringLiteral("Import Summary");
  request.text = text;
  request.buttons = basekit::Buttons::Ok;
  request.icon = basekit::BoxIcon::Information;
  basekit::PromptService::current().box(request);
}

}  // namespace exchange
