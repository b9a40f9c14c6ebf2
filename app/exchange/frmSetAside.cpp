/*
 * Lists the lines set aside on the day in the date box and loads a chosen one again, with
 * corrections if any. ListLines reads the day's entries into entries_ and writes one grid row for
 * each, so grid row n stands for entries_[n - 1] below the heading row 0; LoadAgain relies on that
 * to find its entry. The list is read on the first show, when a valid date is entered and after
 * each attempt that reaches exchange::loadAgain, so that a line does not linger with its old
 * state.
 */
#include "frmSetAside.h"
#include <algorithm>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "DbError.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "screen_host.h"
#include "twips_geometry.h"

namespace {

constexpr int FormWidth = 10155;
constexpr int FormHeight = 7200;
constexpr int AlignLeft = 1;
constexpr int AlignCentre = 4;
constexpr int AlignRight = 7;

struct Column {
  const char* caption;
  int width;
  int align;
};
// The order has to match the fields that cellsOf joins: ten columns and ten values, paired by
// position alone.
constexpr Column Columns[] = {{"Road", 1050, AlignLeft},   {"Kept in", 1350, AlignLeft}, {"Line", 500, AlignRight},
                              {"Loan", 800, AlignLeft},    {"Amount", 1000, AlignRight}, {"Date", 1000, AlignCentre},
                              {"Reason", 3200, AlignLeft}, {"State", 800, AlignLeft},    {"Agent", 700, AlignRight},
                              {"Bill", 1400, AlignLeft}};
enum { LoanCol = 3, AmountCol = 4, DateCol = 5 };

// What of the line reads: an amount that does not read shows as written, a date that does not
// read stays empty; a line with nothing to load says so.
QString cellsOf(const exchange::SetAsideEntry& entry) {
  const std::optional<exchange::IncomingReceipt>& r = entry.receipt;
  // Stored wins over the rest. Otherwise a line with a receipt has an empty state, and one without
  // is marked as not a collection.
  const QString state = entry.stored ? QStringLiteral("Stored") : r ? QString() : QStringLiteral("Not a collection");
  // A line kept without a reason shows the first 60 bytes of its record in that column.
  const QString reason = entry.kept.reason.isEmpty() ? QString::fromUtf8(entry.kept.record.left(60)) : entry.kept.reason;
  const bool amountReads = !entry.unread.contains(QStringLiteral("Amount"));
  const bool dateReads = !entry.unread.contains(QStringLiteral("Date"));
  // Tabs part the cells, and an empty value keeps its place. A receipt whose amount was written
  // "12x" and does not read shows "12x" under Amount, while its date, if that reads, is shown as
  // usual.
  return QStringList{exchange::roadName(entry.road),
                     QFileInfo(entry.file).fileName(),
                     QString::number(entry.line),
                     r ? r->loanKey : QString(),
                     !r ? QString() : amountReads ? r->total().toText2() : entry.amountWritten,
                     r && dateReads ? clsUtility::DateToText(r->date, 0) : QString(),
                     reason,
                     state,
                     r && r->agentSno != 0 ? QString::number(r->agentSno) : QString(),
                     r ? r->billText : QString()}
      .join(u'\t');
}

// Adds a label and its box to the row; parent owns both. The buddy link lets the & letter of the
// caption move the focus to the box, as Alt+A does for "Correct &Amount".
vorn::Txt* correctionBox(QWidget* parent, QHBoxLayout* row, const QString& caption, const QString& name, int index,
                         int type, int widthTwips) {
  auto* box = new vorn::Txt(parent);
  box->setIndex(index);
  box->setObjectName(name);
  box->settexttype(type);
  // Only the width of the converted size is used, hence the height of 0.
  box->setMaximumWidth(vorn::sizeFromTwips(box, widthTwips, 0).width());
  auto* label = new QLabel(caption, parent);
  label->setBuddy(box);
  row->addWidget(label);
  row->addWidget(box);
  return box;
}

}  // namespace

frmSetAside::frmSetAside(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmSetAside"));
  setWindowTitle(QStringLiteral("Set Aside Lines"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral(" Set Aside Lines"), this);
  title->setObjectName(QStringLiteral("lbTitle"));
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("color: darkred; background: yellow;"));
  layout->addWidget(title);
  auto* dateRow = new QHBoxLayout;
  txt_ = new vorn::Txt(this);
  txt_->setIndex(0);
  txt_->setObjectName(QStringLiteral("Txt0"));
  txt_->settexttype(vorn::Txt::Date);
  txt_->setAlignment(Qt::AlignCenter);
  txt_->setFirstText(true);
  txt_->setMaximumWidth(vorn::sizeFromTwips(txt_, 1400, 0).width());
  auto* dateLabel = new QLabel(QStringLiteral("&Date"), this);
  dateLabel->setBuddy(txt_);
  dateRow->addWidget(dateLabel);
  dateRow->addWidget(txt_);
  dateRow->addStretch(1);
  layout->addLayout(dateRow);
  msf_ = new vorn::Msf(this);
  msf_->setObjectName(QStringLiteral("Msf"));
  layout->addWidget(msf_, 1);
  lbMsg_ = new QLabel(this);
  lbMsg_->setObjectName(QStringLiteral("lbMsg"));
  lbMsg_->setWordWrap(true);
  layout->addWidget(lbMsg_);
  // A line is corrected in these boxes before it is loaded: what is left empty stays as the line has it.
  auto* correctionRow = new QHBoxLayout;
  txtAmount_ = correctionBox(this, correctionRow, QStringLiteral("Correct &Amount"), QStringLiteral("Txt1"), 1,
                             vorn::Txt::PlainText, 1400);
  txtSerial_ = correctionBox(this, correctionRow, QStringLiteral("Loan &Serial"), QStringLiteral("Txt2"), 2,
                             vorn::Txt::PlainText, 1400);
  txtDate_ = correctionBox(this, correctionRow, QStringLiteral("Da&te"), QStringLiteral("Txt3"), 3, vorn::Txt::Date, 1400);
  cmdLoad_ = new vorn::CmdButton(QStringLiteral("&Load Again"), this);
  cmdLoad_->setObjectName(QStringLiteral("cmdLoad"));
  correctionRow->addWidget(cmdLoad_);
  correctionRow->addStretch(1);
  layout->addLayout(correctionRow);
  // An entry that is not valid leaves the present list standing.
  connect(txt_, &vorn::Txt::EntryDone, this, [this](int, bool& valid) {
    if (valid) ListLines();
  });
  connect(cmdLoad_, &vorn::CmdButton::ButtonClick, this, [this](int) { LoadAgain(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
  setUpScreen(this, FormWidth, FormHeight);
  // Today is the first day listed: the first showEvent calls ListLines, which reads this text.
  txt_->setText(clsUtility::DateToText(core::toDayNumber(QDate::currentDate()), 0));
}

QString frmSetAside::statusText() const { return lbMsg_->text(); }

void frmSetAside::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again, for instance when a hidden window is shown once more. Those leave the
  // list, its row and the focus alone.
  if (shown_) return;
  shown_ = true;
  ListLines();
  txt_->setFocus();
}

void frmSetAside::keyDown(int& keyCode, int shift) {
  // Enter on a listed line loads it, as the button does.
  if (keyCode == vorn::KeyCode::Enter && msf_->hasFocus()) {
    keyCode = 0;
    LoadAgain();
    return;
  }
  // A list holds no work of the user's: Esc closes it without a question.
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    closeScreen(this);
    return;
  }
  screenKeyDown(this, keyCode, shift);
}

void frmSetAside::ListLines() {
  const core::DayNumber day = clsUtility::TextToDate(txt_->text());
  const int keptRow = txt_->text() == listedDay_ ? msf_->Row() : 1;
  listedDay_ = txt_->text();
  setMousePointer(99);
  QString error;
  // A failure comes either through error or as a DbError. On the exception entries_ is emptied, so
  // that no lines of an earlier day stay under the new date.
  try {
    entries_ = exchange::setAsideOn(core::toDate(day), error);
  } catch (const db::DbError& failure) {
    entries_.clear();
    error = failure.message();
  }
  // Hidden while it is refilled, which spares a repaint for each added row. One row is left for
  // the headings, and AddItem appends below it.
  msf_->setVisible(false);
  msf_->setRows(1);
  msf_->setCols(static_cast<int>(std::size(Columns)));
  for (int col = 0; col < static_cast<int>(std::size(Columns)); ++col)
    msf_->SetColumn(col, QString::fromLatin1(Columns[col].caption), Columns[col].width, Columns[col].align,
                    Columns[col].align, Columns[col].align);
  for (const exchange::SetAsideEntry& entry : entries_) msf_->AddItem(cellsOf(entry));
  // An empty list still gets one blank line. Without it Rows() - 1 would be 0, and std::clamp must
  // not be given an upper bound below its lower bound of 1.
  if (msf_->Rows() < 2) msf_->setRows(2);
  msf_->setVisible(true);
  // If lines went away, the row moves up: with row 5 kept and 4 lines left the grid has 5 rows in
  // total, which gives row 4.
  msf_->setRow(std::clamp(keptRow, 1, msf_->Rows() - 1));
  setMousePointer(0);
  lbMsg_->setText(!error.isEmpty() ? error
                  : entries_.empty() ? QStringLiteral("No Lines were set aside on ") + listedDay_ + QStringLiteral("..")
                                     : QStringLiteral("%1 Lines set aside on %2..").arg(entries_.size()).arg(listedDay_));
}

void frmSetAside::LoadAgain() {
  const int row = msf_->Row();
  // Also catches the blank line of an empty list: row 1 is beyond a size of 0.
  if (row < 1 || row > static_cast<int>(entries_.size())) {
    msf_->setFocus();
    return;
  }
  // A reference into entries_, which ListLines replaces, so the entry must not be used after that
  // call. The box to correct is therefore worked out before it: the date box when the date does
  // not read and none was typed, else the amount box.
  const exchange::SetAsideEntry& entry = entries_[static_cast<size_t>(row - 1)];
  if (entry.stored) {
    lbMsg_->setText(QStringLiteral("Already Stored.."));
    msf_->setFocus();
    return;
  }
  cmdLoad_->setEnabled(false);
  setMousePointer(99);
  const exchange::LoadAgain loaded =
      exchange::loadAgain(entry, {txtAmount_->text(), txtSerial_->text(), txtDate_->text()});
  setMousePointer(0);
  cmdLoad_->setEnabled(true);
  if (loaded.outcome == exchange::LoadAgain::Outcome::Failed)
    LogError(loaded.text, objectName(), QStringLiteral("LoadAgain"), true);
  // Emptied once the line is stored, so that its corrections are not applied to the next line
  // loaded. After a refusal or failure they stay, to be amended.
  if (loaded.outcome == exchange::LoadAgain::Outcome::Stored)
    for (vorn::Txt* box : {txtAmount_, txtSerial_, txtDate_}) box->setText(QString());
  // A correction refused goes back to its box; otherwise the list keeps the focus.
  vorn::Txt* const toCorrect =
      loaded.outcome != exchange::LoadAgain::Outcome::CannotLoad || !entry.receipt ? nullptr
      : entry.unread.contains(QStringLiteral("Date")) && txtDate_->text().isEmpty() ? txtDate_
                                                                                     : txtAmount_;
  ListLines();  // the entry is gone from here on
  // Written after ListLines, which puts its own text into the label. The focus comes last as well,
  // since ListLines hides the grid for a while and a hidden widget cannot keep it.
  lbMsg_->setText(loaded.text);
  if (toCorrect)
    toCorrect->setFocus();
  else
    msf_->setFocus();
}
