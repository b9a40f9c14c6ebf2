#pragma once
// A party's photo in a small modal window that remembers, for each calling screen, where it
// was left.
#include <QDialog>

class QLabel;

class frmShowPhoto : public QDialog {
  Q_OBJECT

public:
  // Shows the photo file of the loan settings' folder; true once the window has been closed.
  // False, with nothing shown, for an empty name or folder or a missing file; false after a
  // box with the reader's text for a file that is no picture.
  static bool ShowPhoto(const QString& ImgFile, const QString& CallFrom);
  // The window ShowPhoto is waiting on, if any.
  static frmShowPhoto* current();

  QLabel* ImgPhoto() const { return imgPhoto_; }
  const QString& CallFrom() const { return callFrom_; }

  void done(int result) override;

private:
  explicit frmShowPhoto(const QString& callFrom);
  void placeWindow();
  void savePlace();

  QLabel* imgPhoto_;
  QString callFrom_;
};
