#include <QApplication>
#include "product.h"
#include "save_layer_hooks.h"
#include "screen_fonts.h"
#include "startup.h"

// The application object comes first, then name, font and save hooks, so Main starts with them in
// place.
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(product::name());
  basekit::useScreenFont();
  installSaveLayerHooks();
  Main();
  return QApplication::exec();
}
