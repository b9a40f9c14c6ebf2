#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZavCol"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("ZavCol"));
  window.setCentralWidget(new QMdiArea(&window));
  window.resize(1024, 700);
  window.show();
  return QApplication::exec();
}
