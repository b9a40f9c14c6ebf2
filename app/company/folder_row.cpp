/*
 * Builds the caption, box and button in one horizontal layout and hands them back unconnected, for
 * the screen to wire.
 */
#include "folder_row.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include "Txt.h"

FolderRow makeFolderRow(QWidget* screen, const QString& caption) {
  FolderRow row;
  // Made without a parent: the caller must add it to a layout of its own.
  row.layout = new QHBoxLayout;
  auto* label = new QLabel(caption, screen);
  row.txt = new vorn::Txt(screen);
  row.txt->setObjectName(QStringLiteral("Txt"));
  row.txt->setFirstText(true);
  label->setBuddy(row.txt);
  row.browse = new QPushButton(QStringLiteral("..."), screen);
  row.layout->addWidget(label);
  row.layout->addWidget(row.txt, 1);
  row.layout->addWidget(row.browse);
  return row;
}
