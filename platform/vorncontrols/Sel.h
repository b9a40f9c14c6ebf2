#pragma once
// The pick list: a title band over a table of rows, serving an entry box or a grid editor
// (its Target). It never takes the focus; the target keeps it and passes keys on. The key whose
// handler shows the list is not lost: its character goes on into the box (see key_router.h).
// Unless a layout holds it, the list fits the place its screen gives it (by PlaceList or a
// geometry of its own) to its target, its window and the desktop whenever it shows, and again
// when its place, target or rows change while it shows (see list_place.h).
#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace db {
class Recordset;
}

namespace vorn {

class SelModel;

class Sel : public QFrame {
  Q_OBJECT

public:
  explicit Sel(QWidget* parent = nullptr);

  QLineEdit* Target() const { return target_; }
  void setTarget(QLineEdit* target);  // setting it again re-binds
  // Copies every field of every row as text; null (or a closed set) gives no rows.
  void setRowSource(const db::Recordset* rows);
  // Reads the rows through `read` (which keeps the recordset it answers for its screen; null
  // gives no rows) at once, and again whenever the list may no longer show what is stored: when
  // the database's change mark (`mark`: nothing while it cannot be read) moved since the last
  // read, at this desk or another, as the typed text finds no row, as the list shows again and
  // as its window becomes active while it shows. The text typed stays and finds its row in the
  // rows read again. setRowSource forgets the reader.
  using RowReader = std::function<const db::Recordset*()>;
  using ChangeMark = std::function<std::optional<std::int64_t>()>;
  void readRows(RowReader read, ChangeMark mark);
  // Field n+1 of the current row (field 0 is the match key). Empty with no current row, for
  // n out of range, or while the target does not own the focus.
  QString ColValue(int n) const;
  QString Title() const;
  void setTitle(const QString& title);
  bool TitleBar() const { return titleBar_; }
  void setTitleBar(bool on);
  int ColumnCount() const;
  void setColumnCount(int count);
  // align: 1 left, 4 centre, 7 right.
  void setColumn(int n, const QString& caption, int widthTwips, int align);
  bool PickMode() const { return pickMode_; }
  void setPickMode(bool on);
  bool ListOpen() const { return listOpen_; }
  void setListOpen(bool open);
  // Up/Down/PgUp/PgDn move the current row and become 0; Enter chooses and stays 13.
  void PassKey(int& KeyCode);
  void Refresh();
  void Reset();
  QString FontName() const;
  void setFontName(const QString& name);
  double FontSize() const;
  void setFontSize(double points);
  void setTitleColors(quint32 foreColor, quint32 backColor);
  void setGridColors(quint32 foreColor, quint32 backColor);

  int currentRow() const { return current_; }  // -1 when there is none
  int rowCount() const;
  // Wherever a layout puts the list, it shows at least three rows.
  QSize minimumSizeHint() const override;
  // The height at which the shown list holds this many rows whole beside its title, heading and
  // any scroll bar, as it is laid out now.
  int heightShowing(int rows) const;

protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void fillRows(const db::Recordset* rows);
  // Reads the rows again when a change was stored since they were read; true when it did.
  bool readAgainIfStale();
  void search(bool emptyMeansFirst);
  void searchTyped();
  // A list coming into view always has a row for Enter: the one the box's text names, else the
  // first.
  void chooseShownRow();
  void setCurrent(int row);
  void choose(int row);
  void moveBy(int rows);
  int pageRows() const;
  void placeGiven();
  void fitPlace();


  QLabel* titleLabel_;
  QTableView* table_;
  SelModel* model_;
  QPointer<QLineEdit> target_;
  QMetaObject::Connection typing_;
  int current_ = -1;
  bool titleBar_ = true;
  bool pickMode_ = false;
  bool listOpen_ = true;
  QRect given_;          // the place last given from outside
  bool fitting_ = false;  // the list is moving itself
  RowReader read_;
  ChangeMark mark_;
  std::optional<std::int64_t> readAtMark_;  // the mark as the rows were read
  bool readForThisShow_ = false;           // read while hidden, for the next showing
  bool readingAgain_ = false;
};

// Esc in a box whose pick list shows closes the list, before the screen sees the key (which
// would ask to close the whole screen). True when a list of the form was shown for the box.
bool closePickListOf(const QWidget& form, const QWidget* box);

}  // namespace vorn
