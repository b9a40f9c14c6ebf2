#pragma once
// The cell texts of one grid row in a single block: the number of cells and the end of every
// cell, then the texts back to back, one byte a character when every character of the row is
// Latin-1 (most report rows: figures, dates, names in Latin script), else UTF-16. A large list
// holds one block a row rather than one string a cell, and no string headers: a year's ledger
// of millions of rows is held in about half the memory UTF-16 strings took. The head takes two
// bytes and each end one while the row's texts are short; a row of mostly empty cells keeps a
// bit a cell and the ends of those with text alone. A row laid in bulk may take its block from
// its grid's arena (never freed on its own); a row changed afterwards holds a block of its own.
// Cells past the stored ones are empty; a row of empty cells holds nothing.
#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QStringView>

namespace vorn {

class TextArena;

class RowTexts {
public:
  RowTexts() = default;
  // The first `cols` cells (the rest empty), in a block of the arena when one is given.
  RowTexts(const QList<QStringView>& cells, int cols, TextArena* arena = nullptr);
  RowTexts(const RowTexts& other);
  RowTexts& operator=(const RowTexts& other);
  RowTexts(RowTexts&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  RowTexts& operator=(RowTexts&& other) noexcept;
  ~RowTexts();

  int count() const;
  // Whether the block was taken from an arena.
  bool inArena() const;
  QString cell(int col) const;
  // The cell's characters where they lie (Latin-1 while the row is, else UTF-16), no copy;
  // valid until the row changes.
  QAnyStringView view(int col) const;
  void setCell(int col, QStringView text);
  // Drops the cells from `cols` on.
  void truncate(int cols);

private:
  // A cell's characters where they lie: Latin-1 bytes, or UTF-16 units when wide.
  struct Text {
    const char* data = nullptr;
    qsizetype size = 0;
    bool wide = false;
    Text() = default;
    Text(const char* d, qsizetype n, bool w) : data(d), size(n), wide(w) {}
    explicit Text(QStringView view) : data(reinterpret_cast<const char*>(view.utf16())), size(view.size()), wide(true) {}
    char16_t unit(qsizetype i) const;
  };

  // Replaces the block; the cells may lie in the block replaced.
  template <typename CellAt>
  void build(int cols, CellAt cellAt, TextArena* arena);
  void release();
  Text stored(int col) const;

  char* block_ = nullptr;
};

}  // namespace vorn
