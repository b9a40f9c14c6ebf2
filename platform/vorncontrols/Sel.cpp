/*
 * Shows a list of rows that fills a line edit bound by setTarget, while the focus stays in that
 * box. Typing searches field 0 of the rows, arrows arrive through PassKey, and a click or Enter
 * writes field 1 into the box. Rows are handed over once or come from a reader; with a change mark
 * they are read again when the list is shown, its window is activated or a typed search fails. The
 * geometry set from outside is remembered, and the list is fitted from it near the box.
 */
#include "Sel.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "Recordset.h"
#include "clsUtility.h"
#include "color_value.h"
#include "focus_moves.h"
#include "key_codes.h"
#include "key_router.h"
#include "list_place.h"
#include "outside_waits.h"
#include "sel_model.h"
#include "twips.h"

namespace vorn {
namespace {

// "1500.0000" -> "1500", "12.5000" -> "12.5".
QString plainDecimal(QString text) {
  // Without a point the zeros count: "1500" must stay as it is. With one, "3.0000" is cut to "3."
  // and then loses the point too.
  if (!text.contains(u'.')) return text;
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

QString cellText(const db::Recordset& rows, int row, int column) {
  const QVariant value = rows.cell(row, column);
  // A null gives an empty cell, not a 0 or False.
  if (value.isNull()) return {};
  switch (rows.fieldInfo(column).type) {
    case db::FieldType::Bool:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case db::FieldType::Money: {
      // The exact type is asked for because canConvert also accepts values that are merely
      // convertible; those are parsed from their text below, and text that does not parse is shown
      // as it came.
      if (value.canConvert<core::Money>() && value.metaType() == QMetaType::fromType<core::Money>())
        return plainDecimal(value.value<core::Money>().toText4());
      const auto money = core::Money::parseNumeric(value.toString());
      return money ? plainDecimal(money->toText4()) : value.toString();
    }
    case db::FieldType::Double:
      // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3.
      return QString::number(value.toDouble(), 'g', 15);
    default:
      return value.toString();
  }
}

// Where the caret goes after a choice: after the name, before the blank padding.
int caretAfterName(const QString& text) {
  // Two blanks mark the start of the padding, so a single blank inside a name does not end it: in
  // "Acme Ltd   17" the caret goes to 8. Without padding it goes to the end.
  int position = int(text.indexOf(QStringLiteral("  ")));
  if (position < 0) return int(text.size());
  while (position > 0 && text.at(position - 1) == u' ') --position;
  return position;
}

}  // namespace

Sel::Sel(QWidget* parent) : QFrame(parent), titleLabel_(new QLabel(this)), table_(new QTableView(this)), model_(new SelModel(this)) {
  // Neither the frame, the title nor the table takes the focus, so a click in the list leaves it
  // in the box, which ColValue depends on.
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::Box);
  titleLabel_->setFocusPolicy(Qt::NoFocus);
  titleLabel_->setAutoFillBackground(true);
  table_->setModel(model_);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setTextElideMode(Qt::ElideNone);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(basekit::twipsToPixels(255, basekit::Axis::Vertical, this));
  table_->horizontalHeader()->setHighlightSections(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(titleLabel_);
  layout->addWidget(table_);
  connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
}

// Room for three rows plus the frames and whichever of header and title are on. isVisibleTo also
// answers rightly before the list itself is shown. fitPlace uses this as the least height of a
// list that has rows.
QSize Sel::minimumSizeHint() const {
  constexpr int LeastRows = 3;
  int height = 2 * frameWidth() + 2 * table_->frameWidth() +
               LeastRows * table_->verticalHeader()->defaultSectionSize();
  if (table_->horizontalHeader()->isVisibleTo(table_)) height += table_->horizontalHeader()->sizeHint().height();
  if (titleLabel_->isVisibleTo(this)) height += titleLabel_->sizeHint().height();
  return QFrame::minimumSizeHint().expandedTo(QSize(0, height));
}

int Sel::heightShowing(int rows) const {
  // What lies outside the viewport stays the same, so only the rows are counted anew: 200 high
  // with a viewport of 160, asked for 10 rows of 17, gives 40 + 170 = 210.
  return height() - table_->viewport()->height() + rows * table_->verticalHeader()->defaultSectionSize();
}

void Sel::setTarget(QLineEdit* target) {
  // The previous box must stop searching this list. The new connection is to textEdited, which
  // setText does not raise, so a choice written into the box starts no search.
  disconnect(typing_);
  const bool another = target != target_;
  target_ = target;
  if (target) typing_ = connect(target, &QLineEdit::textEdited, this, [this] { searchTyped(); });
  // A row found for the previous box must never answer for this one; binding the same box
  // again keeps a row the user chose among equal names.
  if (another) search(true);
  if (another && isVisible()) fitPlace();
}

void Sel::setRowSource(const db::Recordset* rows) {
  // Rows handed over directly have no reader, so they are never read again here.
  read_ = nullptr;
  mark_ = nullptr;
  readAtMark_.reset();
  fillRows(rows);
}

void Sel::readRows(RowReader read, ChangeMark mark) {
  read_ = std::move(read);
  mark_ = std::move(mark);
  // Taken before the read: a change stored while it runs still counts as one since.
  readAtMark_ = mark_ ? mark_() : std::nullopt;
  fillRows(read_ ? read_() : nullptr);
}

// Returns true only when the rows were replaced. Without both a reader and a mark, or while a read
// is already running, nothing happens.
bool Sel::readAgainIfStale() {
  if (!read_ || !mark_ || readingAgain_) return false;
  const std::optional<std::int64_t> now = mark_();
  // While the mark cannot be read the server does not answer: a read would fail.
  if (!now || (readAtMark_ && *now == *readAtMark_)) return false;
  readingAgain_ = true;
  // Kept now because fillRows drops the current row and searches by the box's text. If that search
  // finds no row, the earlier choice is not brought back.
  const QString chosenKey = current_ >= 0 && current_ < rowCount() ? model_->field(current_, 0) : QString();
  const db::Recordset* rows = nullptr;
  try {
    rows = read_();
  } catch (const std::exception&) {
    // The rows shown stay; the next check tries again.
    readingAgain_ = false;
    return false;
  }
  // The mark taken before the read is stored, and only after the read succeeded, so a failed read
  // or a change during it leads to another read later.
  readAtMark_ = now;
  fillRows(rows);
  // A row chosen by the arrows stays chosen when it is still listed.
  if (!chosenKey.isEmpty() && current_ >= 0 && model_->field(current_, 0) != chosenKey) {
    for (int row = 0; row < rowCount(); ++row)
      if (model_->field(row, 0) == chosenKey) setCurrent(row);
  }
  readingAgain_ = false;
  return true;
}

void Sel::fillRows(const db::Recordset* rows) {
  // Rows filled while the list is hidden count as fresh for its next showing, so showEvent does
  // not read them twice.
  readForThisShow_ = true;
  const bool open = rows && rows->State() == db::Recordset::StateOpen;
  model_->setRows(open ? rows->RecordCount() : 0, [rows](int row) {
    QStringList fields;
    for (int column = 0; column < rows->fieldCount(); ++column) fields << cellText(*rows, row, column);
    return fields;
  });
  // The old index belonged to rows that are gone; the search picks one among the new rows.
  current_ = -1;
  search(true);
  if (isVisible()) fitPlace();
}

int Sel::rowCount() const { return model_->rowCount(); }

QString Sel::ColValue(int n) const {
  // One list serves several boxes: only the box that has the focus gets answers.
  if (!target_ || !ownsFocus(target_) || current_ < 0 || current_ >= rowCount() || n < 0) return {};
  // Field 0 is the search key, so n counts from the field after it: ColValue(0) is the text that
  // choose writes.
  return model_->field(current_, n + 1);
}

QString Sel::Title() const { return titleLabel_->text(); }
void Sel::setTitle(const QString& title) { titleLabel_->setText(title); }

void Sel::setTitleBar(bool on) {
  titleBar_ = on;
  titleLabel_->setVisible(on);
}

int Sel::ColumnCount() const { return model_->columnCount(); }
void Sel::setColumnCount(int count) { model_->setColumnCount(count); }

void Sel::setColumn(int n, const QString& caption, int widthTwips, int align) {
  model_->setColumn(n, caption, align);
  // The last column stretches to the table's edge, so its own width does not hold.
  table_->setColumnWidth(n, basekit::twipsToPixels(widthTwips, basekit::Axis::Horizontal, this));
}

void Sel::setPickMode(bool on) {
  pickMode_ = on;
  table_->horizontalHeader()->setVisible(!on);
}

void Sel::setListOpen(bool open) {
  listOpen_ = open;
  table_->setVisible(open);
}

void Sel::PassKey(int& KeyCode) {
  // A key used for moving comes back as 0, which tells the caller it was taken; others keep their
  // code.
  switch (KeyCode) {
    case KeyCode::Up: moveBy(-1); break;
    case KeyCode::Down:
      if (!listOpen_) setListOpen(true);
      moveBy(1);
      break;
    case KeyCode::PgUp: moveBy(-pageRows()); break;
    case KeyCode::PgDn: moveBy(pageRows()); break;
    case KeyCode::Enter:
      if (current_ >= 0) choose(current_);
      return;  // the same Enter completes the box
    default:
      return;
  }
  KeyCode = 0;
}

void Sel::Refresh() {
  chooseShownRow();
  update();
}

void Sel::Reset() { setCurrent(-1); }

QString Sel::FontName() const { return table_->font().family(); }

void Sel::setFontName(const QString& name) {
  QFont f = table_->font();
  f.setFamily(name);
  table_->setFont(f);
}

double Sel::FontSize() const { return table_->font().pointSizeF(); }

void Sel::setFontSize(double points) {
  QFont f = table_->font();
  f.setPointSizeF(points);
  table_->setFont(f);
}

void Sel::setTitleColors(quint32 foreColor, quint32 backColor) {
  QPalette pal = titleLabel_->palette();
  pal.setColor(QPalette::WindowText, basekit::colorFromValue(foreColor));
  pal.setColor(QPalette::Window, basekit::colorFromValue(backColor));
  titleLabel_->setPalette(pal);
}

void Sel::setGridColors(quint32 foreColor, quint32 backColor) {
  QPalette pal = table_->palette();
  pal.setColor(QPalette::Text, basekit::colorFromValue(foreColor));
  pal.setColor(QPalette::Base, basekit::colorFromValue(backColor));
  table_->setPalette(pal);
}

bool Sel::event(QEvent* event) {
  // Back from another window (a box, another program): what was stored meanwhile shows.
  if (event->type() == QEvent::WindowActivate && read_ && isVisible())
    runOutsideWaits(this, [this] {
      // Asked again because the list may have been hidden by the time this runs.
      if (isVisible()) readAgainIfStale();
    });
  return QFrame::event(event);
}

void Sel::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // Shown again over rows read for an earlier showing.
  if (!readForThisShow_) readAgainIfStale();
  readForThisShow_ = true;
  fitPlace();
  raise();
  chooseShownRow();
  if (target_) notePickListShown(target_);
}

void Sel::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  // The next showing has to check the mark again.
  readForThisShow_ = false;
}

void Sel::chooseShownRow() {
  search(true);
  // A box text that matches nothing still gets the first row here, so Enter has something to
  // choose. While typing, searchTyped leaves no row instead.
  if (current_ < 0 && rowCount() > 0) setCurrent(0);
}

void Sel::moveEvent(QMoveEvent* event) {
  QFrame::moveEvent(event);
  placeGiven();
}

void Sel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  placeGiven();
}

void Sel::placeGiven() {
  // fitPlace's own setGeometry also raises move and resize events. Recording those would turn the
  // fitted place into the wanted one, and later fits would start from it.
  if (fitting_) return;
  given_ = geometry();
  if (isVisible()) fitPlace();
}

void Sel::fitPlace() {
  const QWidget* parent = parentWidget();
  // A list without a parent, or one held by the parent's layout, is not placed here.
  if (!parent || (parent->layout() && parent->layout()->indexOf(this) >= 0)) return;
  if (given_.isNull()) given_ = geometry();
  QRect box;
  // A box in another window gives no place to keep near, so the rectangle stays empty.
  if (target_ && target_->window() == window())
    box = QRect(parent->mapFromGlobal(target_->mapToGlobal(QPoint(0, 0))), target_->size());
  const int least = rowCount() > 0 ? minimumSizeHint().height() : 0;
  const QRect place = fitListPlace(given_, box, shownRoomOf(this), least);
  if (place == geometry()) return;
  fitting_ = true;
  setGeometry(place);
  fitting_ = false;
}

void Sel::search(bool emptyMeansFirst) {
  const QString typed = target_ ? target_->text() : QString();
  const QString key = clsUtility::KeyText(typed);
  if (key.isEmpty()) {
    // An erased box has no current row, so it yields an empty key.
    setCurrent(emptyMeansFirst && typed.isEmpty() && rowCount() > 0 ? 0 : -1);
    return;
  }
  // Both sides go through KeyText, so they compare in the same form. The first row whose key
  // begins with the typed one wins, even when a later row matches exactly.
  for (int row = 0; row < rowCount(); ++row) {
    if (clsUtility::KeyText(model_->field(row, 0)).startsWith(key)) {
      setCurrent(row);
      return;
    }
  }
  setCurrent(-1);
}

void Sel::searchTyped() {
  search(false);
  // What is typed may have been stored since the rows were read (the search runs again on them).
  if (current_ < 0 && isVisible() && target_ && !clsUtility::KeyText(target_->text()).isEmpty()) readAgainIfStale();
}

void Sel::setCurrent(int row) {
  // current_ and the model's current row change together here; -1 clears both and leaves the
  // scroll position alone.
  current_ = row;
  model_->setCurrent(row);
  if (row >= 0) table_->scrollTo(model_->index(row, 0));
}

void Sel::choose(int row) {
  // An Enter or click for a row that is no longer listed is ignored.
  if (row < 0 || row >= rowCount()) return;
  setCurrent(row);
  if (!target_) return;
  // Written as it stands: "name + blanks + key" texts keep the key hidden behind the padding.
  const QString value = model_->field(row, 1);
  target_->setText(value);
  target_->setCursorPosition(caretAfterName(value));
}

void Sel::moveBy(int rows) {
  if (rowCount() == 0) return;
  // With no current row, Down starts before the first and Up after the last, so they land on the
  // first and last row. Longer steps are cut at the ends: in 10 rows, 8 down from row 5 gives row
  // 9.
  const int from = current_ < 0 ? (rows > 0 ? -1 : rowCount()) : current_;
  setCurrent(qBound(0, from + rows, rowCount() - 1));
}

int Sel::pageRows() const {
  const int rowHeight = qMax(1, table_->verticalHeader()->defaultSectionSize());
  // At least one row, so the page keys still move in a very low list.
  return qMax(1, table_->viewport()->height() / rowHeight);
}

bool closePickListOf(const QWidget& form, const QWidget* box) {
  bool closed = false;
  for (Sel* list : form.findChildren<Sel*>()) {
    // A null box closes nothing, and lists bound to other boxes stay open.
    if (!list->isVisible() || !box || list->Target() != box) continue;
    // A list that is the window's own body (a pick window) is no list over the box: Esc is the window's.
    if (list->property("zavcolListIsTheWindow").toBool()) continue;
    list->hide();
    closed = true;
  }
  return closed;
}

}  // namespace vorn
