#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include "product.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(product::name());
  QMainWindow window;
  window.setWindowTitle(product::name());
  window.setCentralWidget(new QMdiArea(&window));
  window.resize(1024, 700);
  window.show();
  return QApplication::exec();
}
