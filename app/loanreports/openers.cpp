// The collection list's opener, as the business status calls it.
#include "frmLoanCollectionList.h"
#include "later_screens.h"
#include "screen_host.h"

void ShowCollectionList(core::DayNumber fromDt, core::DayNumber toDt, int loanType, const QString& filterStr) {
  frmLoanCollectionList& screen = sharedScreen<frmLoanCollectionList>();
  screen.setFromDt(fromDt);
  screen.setToDt(toDt);
  screen.setLoanType(loanType);
  screen.setFilterStr(filterStr);
  showScreen(&screen);
}
