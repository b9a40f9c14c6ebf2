#pragma once
// The fonts the screens are laid out in, asked for by the families the install step puts on the
// machine (scripts/install-deps.sh), so that no caption depends on what a machine maps a missing
// name to: the program's own font, and the font of the screens drawn in Arial's metrics.
#include <QFont>
#include <QString>

namespace basekit {

// fonts-dejavu-core: every screen, the menu and the title strips.
QString screenFamily();
// fonts-liberation: the screens and prints laid out in Arial's metrics.
QString arialMetricFamily();
// fonts-noto-core: the Unicode Tamil font of the second print language.
QString regionalDefaultFamily();
// The family asked for when this machine has it, else the Unicode Tamil one, so that a
// settings row naming a font no machine here has still shows its letters.
QString regionalFamily(const QString& wanted);

// The program's font at a size (the screens' own is 9 points), and the Arial-metric one.
QFont screenFont(qreal points = 9, QFont::Weight weight = QFont::Normal);
QFont arialMetricFont(qreal points, QFont::Weight weight = QFont::Normal);

// Makes the screen font the application's font; called once, after the QApplication exists
// and before the first screen opens.
void useScreenFont();

}  // namespace basekit
