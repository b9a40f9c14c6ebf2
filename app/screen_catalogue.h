#pragma once
// Every screen of the program in one table: how to open it on an open company, and the size
// and frame it opens with (the design size in twips where the screen has one). The screen size
// test and the screen gallery both run over it, so a new screen joins them with one row.
#include <functional>
#include <vector>
#include <QString>

class QWidget;

enum class ScreenSizing {
  Twips,           // opens at its design width and height in twips
  FillsWorkspace,  // fills the main window's workspace
  MenuStrip,       // spans the top of the workspace, as high as its menus
  Layout,          // as large as its layout asks
  MainWindow,      // the main window itself
  FitsPicture,     // its client area as large as the picture it shows, never below the twips
};

enum class ScreenFrame {
  BorderlessChild,  // a child window of the workspace without a title bar
  FramedChild,      // a child window of the workspace with its title bar
  BorderlessPopup,  // a window of its own over the main window, without a frame
  Window,           // a window of its own
};

struct CatalogueScreen {
  QString name;
  ScreenSizing sizing;
  int widthTwips;
  int heightTwips;
  ScreenFrame frame;
  // Opens the screen on the open company, hands it to look once it shows, then closes it.
  // A screen that could not be opened is never handed over.
  std::function<void(const std::function<void(QWidget&)>& look)> open;
};

const std::vector<CatalogueScreen>& screenCatalogue();
