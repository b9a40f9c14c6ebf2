#include <QApplication>
#include "product.h"
#include "startup.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(product::name());
  Main();
  return QApplication::exec();
}
