#pragma once
// The pick lists of the three report screens' option boxes (areas, parties, weekdays, groups,
// agents): one set-up whose per-screen differences are the rows of a table.
#include <memory>
#include <optional>
#include <QString>

namespace db {
class Recordset;
}
namespace vorn {
class Sel;
class Txt;
}

namespace loanreports {

enum class ReportScreen { CollectionList, PendingReport, CollectionSheet };
enum class ReportPick { Area, Party, WeekDays, Group, Agent };

// When a set-up refreshes the list: before placing it, after the rows are set, after it is
// shown, or both before placing and after the rows.
enum class RefreshAt { None, BeforePlacing, AfterRows, AfterShown, BeforePlacingAndAfterRows };

struct ReportPickSetup {
  QString title;
  int left, top, height, width;  // twips, in the list's container
  bool pickMode;
  std::optional<int> columnCount;
  RefreshAt refresh;
};

// The set-up of a pick on a screen; none for a pick the screen does not offer.
std::optional<ReportPickSetup> reportPickSetup(ReportScreen screen, ReportPick pick);

// Fresh rows for the pick on the screen: the collection sheet's areas of every branch, the
// others of the current branch; " All Groups" first on the pending report and the sheet.
std::unique_ptr<db::Recordset> reportPickRows(ReportScreen screen, ReportPick pick);

// Binds the list to the box, titles, places, fills and shows it as the screen's set-up says.
// The caller keeps the rows until the list is opened again or the screen closes.
std::unique_ptr<db::Recordset> showReportPick(vorn::Sel& sel, vorn::Txt& box, ReportScreen screen, ReportPick pick);

}  // namespace loanreports
