// screen_gallery OUTDIR: opens every screen of the catalogue on a small company in a 1024 x 768
// main window, offscreen, and writes one picture per screen named after it, with index.html
// showing them all; a screen with pick lists gets a second picture, NAME.list.png, with the
// list its farthest box opens. screen_gallery --list prints the screens' names, one a line.
#include <cstdio>
#include <exception>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTextStream>
#include "TestDatabase.h"
#include "console_prompts.h"
#include "pick_lists_opened.h"
#include "screen_catalogue.h"
#include "screen_fixture.h"
#include "screen_fonts.h"
#include "tool_arguments.h"

namespace {

// The screen as a person sees it: with the frame of its child window, when it has one.
QPixmap pictureOf(QWidget& screen) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(screen.parentWidget())) return sub->grab();
  return screen.grab();
}

bool writeIndex(const QDir& folder, const QStringList& names, const QStringList& withList) {
  QFile page(folder.filePath(QStringLiteral("index.html")));
  if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  QTextStream html(&page);
  html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screens</title></head>\n<body>\n"
       << "<h1>Screens</h1>\n";
  for (const QString& name : names) {
    const QString escaped = name.toHtmlEscaped();
    html << "<h2 id=\"" << escaped << "\">" << escaped << "</h2>\n<p><img src=\"" << escaped << ".png\" alt=\""
         << escaped << "\">";
    if (withList.contains(name)) html << " <img src=\"" << escaped << ".list.png\" alt=\"" << escaped << " with a list\">";
    html << "</p>\n";
  }
  html << "</body></html>\n";
  return html.status() == QTextStream::Ok;
}

int writeGallery(const QDir& folder) {
  int failures = 0;
  QStringList written;
  QStringList withList;
  ScreenFixture fixture;
  for (const CatalogueScreen& entry : screenCatalogue()) {
    bool saved = false;
    entry.open([&](QWidget& screen) {
      saved = pictureOf(screen).save(folder.filePath(entry.name + ".png"));
      bool listSaved = false;
      openEachPickList(screen, [&](vorn::Sel&, const QString&) {
        if (!listSaved) listSaved = pictureOf(screen).save(folder.filePath(entry.name + ".list.png"));
      });
      if (listSaved) withList << entry.name;
    });
    if (saved) {
      written << entry.name;
    } else {
      std::fprintf(stderr, "screen_gallery: %s gave no picture\n", qPrintable(entry.name));
      ++failures;
    }
  }
  if (!writeIndex(folder, written, withList)) {
    std::fprintf(stderr, "screen_gallery: index.html could not be written\n");
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

const char* const Usage =
    "usage: screen_gallery OUTDIR | --list\n"
    "  A picture of every screen of the catalogue, on a small company of the test harness's server,\n"
    "  written into OUTDIR with index.html; --list prints the screens' names, one a line.\n";

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  basekit::useScreenFont();
  const QStringList args = QApplication::arguments();
  if (args.size() != 2) {
    std::fputs(Usage, stderr);
    return 2;
  }
  if (args[1] == QLatin1String("--list")) {
    for (const CatalogueScreen& entry : screenCatalogue()) std::printf("%s\n", qPrintable(entry.name));
    return 0;
  }
  const QDir folder(devtools::plainArgument(args[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "screen_gallery: cannot make %s\n", qPrintable(args[1]));
    return 1;
  }
  devtools::ConsolePrompts::install();
  int status = 1;
  try {
    status = writeGallery(folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "screen_gallery: %s\n", error.what());
  }
  testsupport::stopServer();
  return status;
}
