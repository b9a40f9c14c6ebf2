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
  // What the status line says of the menus' keys while a screen holding a menu's letter is in
  // front ("Alt+R is this screen's: F10 or Alt alone opens the menus"); empty otherwise.
  QString menuKeysHint() const;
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
  // The keys always have a home: with the main window active and no box of it holding the
  // focus, the screen in front (or the menu window) takes it.
  void giveKeysAHome();
  void sayWhichMenuLettersTheScreenHolds();

  QMdiArea* workspace_;
  basekit::TitleStrip* titleStrip_ = nullptr;
  QLabel* panels_[4] = {};
  QLabel* notice_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* menuKeysHint_ = nullptr;
  bool homeAsked_ = false;
  QTimer* noticeEnd_ = nullptr;
};
