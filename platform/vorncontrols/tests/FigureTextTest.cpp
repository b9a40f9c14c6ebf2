// A text ending in a figure, in a cell too narrow for it: the figure and its Dr or Cr show whole,
// the words before it give way.
#include <gtest/gtest.h>
#include <random>
#include <QApplication>
#include <QFontMetricsF>
#include "figure_text.h"

namespace vorn {
namespace {

TEST(FigureText, FindsTheFigureThatEndsATextWithItsSeparator) {
  const struct {
    const char* text;
    const char* figure;  // what trailingFigureStart leaves; null: none
  } cases[] = {
      {"    Interest Income A/c - 5,000.00 Cr", " - 5,000.00 Cr"},
      {"    Saroja A 3 - 30,000.00 Dr", " - 30,000.00 Dr"},
      {"Closing 1,23,45,678.90", " 1,23,45,678.90"},
      {"Balance: -250.50", ": -250.50"},
      {"-99,99,99,99,999.99", "-99,99,99,99,999.99"},
      {"Opening 500 Dr", " 500 Dr"},
      {"Paid = 12.5", " = 12.5"},
      {"Saroja A 3", nullptr},
      {"(as per details)", nullptr},
      {"Loan 2024", nullptr},
      {"Cash", nullptr},
      {"", nullptr},
      {"Drum 7.00x", nullptr},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    const qsizetype start = trailingFigureStart(text);
    EXPECT_EQ(start < 0 ? std::string("none") : text.mid(start).toStdString(), c.figure ? c.figure : "none") << c.text;
  }
}

// Any name and amount, in any room from the figure's own width up: the figure shows whole and the
// whole fits; a text that fits stays as it is.
TEST(FigureText, ANameAndFigureInAnyRoomKeepTheFigureWhole) {
  const QFontMetricsF metrics(QApplication::font());
  std::mt19937 random(84);
  const QStringList names = {"Interest Income A/c", QStringLiteral("லட்சுமி நாராயணன்"), "Venkatachalapathy Ramanathapuram 40",
                             "Cash", "A"};
  for (int i = 0; i < 2000; ++i) {
    const QString name = QStringLiteral("    ") + names[std::uniform_int_distribution<qsizetype>(0, names.size() - 1)(random)];
    const qint64 paise = std::uniform_int_distribution<qint64>(0, 99999999999999)(random);
    const QString figure = QStringLiteral(" - %1.%2%3")
                               .arg(paise / 100)
                               .arg(paise % 100, 2, 10, QLatin1Char('0'))
                               .arg(random() % 2 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
    const QString text = name + figure;
    const qreal whole = metrics.horizontalAdvance(text);
    const qreal least = metrics.horizontalAdvance(QStringLiteral("…") + figure);
    const qreal room = std::uniform_real_distribution<qreal>(least, whole + 40)(random);
    const QString shown = figureKeptWhole(text, metrics, room);
    SCOPED_TRACE(text.toStdString() + " in " + std::to_string(room));
    if (whole <= room) {
      EXPECT_EQ(shown, text);
    } else {
      EXPECT_TRUE(shown.endsWith(figure)) << shown.toStdString();
      EXPECT_LE(metrics.horizontalAdvance(shown), room) << shown.toStdString();
      EXPECT_TRUE(shown.contains(QStringLiteral("…"))) << "the cut words are marked";
    }
  }
}

TEST(FigureText, ATextWithoutAFigureIsLeftToBeCutAtTheCellsEdge) {
  const QFontMetricsF metrics(QApplication::font());
  const QString name = QStringLiteral("Venkatachalapathy Ramanathapuram");
  EXPECT_EQ(figureKeptWhole(name, metrics, 20), name);
}

}  // namespace
}  // namespace vorn
