#pragma once
// The folder line the backup and restore screens open with: a caption, the folder box (the
// screen's first box) and the "..." button that browses for a folder.
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;
namespace vorn {
class Txt;
}

struct FolderRow {
  QHBoxLayout* layout = nullptr;
  vorn::Txt* txt = nullptr;
  QPushButton* browse = nullptr;
};

FolderRow makeFolderRow(QWidget* screen, const QString& caption);
