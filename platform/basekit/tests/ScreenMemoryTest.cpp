// A screen's memory after it closes: the process keeps what it frees while screens stay open
// (the next load reuses it), and gives it back once the screen that held it is gone.
#include <QApplication>
#include <QMdiArea>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>
#include "freed_memory.h"
#include "screen_window.h"

namespace {

double residentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A screen holding rows as a report does: many small blocks, freed with the screen.
class RowsScreen : public QWidget {
public:
  explicit RowsScreen(int rows) {
    for (int i = 0; i < rows; ++i) {
      rows_.push_back(std::make_unique<char[]>(RowBytes));
      std::fill_n(rows_.back().get(), RowBytes, char(i));
    }
  }
  static constexpr int RowBytes = 200;

private:
  std::vector<std::unique_ptr<char[]>> rows_;
};

void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  QApplication::processEvents();
}

}  // namespace

TEST(ScreenMemory, AClosedScreenGivesTheMemoryItHeldBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps memory its own way";
#endif
  db::keepFreedMemory();
  QMdiArea area;
  area.resize(800, 600);
  basekit::setScreenWorkspace(&area);
  const double before = residentMb();
  auto* screen = new RowsScreen(500000);  // some 100 MB in 200-byte rows
  basekit::showScreen(screen);
  settle();
  const double holding = residentMb();
  ASSERT_GT(holding - before, 80) << "before " << before << " MB, holding " << holding << " MB";
  basekit::closeScreen(screen);
  settle();
  EXPECT_LT(residentMb() - before, 20) << "before " << before << " MB, holding " << holding << " MB";
  basekit::setScreenWorkspace(nullptr);
}
