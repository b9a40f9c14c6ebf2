#pragma once
// The program's one main window: every screen is a child window of its workspace. A title
// strip carries the open company's name and period; the status bar shows branch, user, date
// and time.
#include <QMainWindow>

class QLabel;
class QTimer;
class QMdiArea;
namespace basekit {
class TitleStrip;
}

class Mdi : public QMainWindow {
  Q_OBJECT

public:
  // The main window, created on first use (its load runs then).
  static Mdi& instance();
  static bool exists();

  QMdiArea* workspace() const { return workspace_; }
  void MDICaption(const QString& name);
  void MDIDate(const QString& text);
  // Panels 1 (branch) and 2 (user) of the status bar.
  void setPanelText(int panel, const QString& text);
  QString panelText(int panel) const;
  // The notice on the status line (text cut to fit its box), empty once it has stood a while.
  QString noticeText() const;
  // The hint of the box or menu item in use (Qt's status tip), beside the notice.
  QString hintText() const;
  const basekit::TitleStrip* titleStrip() const { return titleStrip_; }

  // "(ZavCol 3.79)": the product name with the register and company design versions.
  static QString captionLine();

protected:
  bool event(QEvent* event) override;

private:
  Mdi();
  void load();
  void tick();
  void showNoticesOnStatusLine();

  QMdiArea* workspace_;
  basekit::TitleStrip* titleStrip_ = nullptr;
  QLabel* panels_[4] = {};
  QLabel* notice_ = nullptr;
  QLabel* hint_ = nullptr;
  QTimer* noticeEnd_ = nullptr;
};
