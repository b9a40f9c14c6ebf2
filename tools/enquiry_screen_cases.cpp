/*
 * Prepares four enquiry screens on one book and pairs each load with a bare fetch of the same
 * procedure's rows. The constructor picks the loan, fills in the screens' conditions, shows every
 * screen once and then builds the cases. A case carries a step that points the program's globals
 * at the book and branch, a load that returns the grid's data rows, and a floor that returns the
 * fetched rows. The screens and the floor's connection are shared by all cases.
 */
#include "enquiry_screen_cases.h"
#include <QRadioButton>
#include "Command.h"
#include "bare_connection.h"
#include "Msf.h"
#include "Txt.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "company_book.h"
#include "frmLoanAnalysis.h"
#include "frmLoanBusinessStatus.h"
#include "frmLoanSummary.h"
#include "frmPartyAnalysis.h"
#include "globals.h"
#include "party_analysis_terms.h"
#include "screen_window.h"
#include "schema/clsGenSetup.h"

namespace devtools {
namespace {

// Reads the first column of the first row. No row is an error as well, so a book without receipt
// lines stops at the loan lookup.
int firstNumber(const QString& cnn, const QString& sql) {
  db::Command command(cnn);
  auto rows = command.executeStatement(sql, {});
  if (!rows || rows->RecordCount() == 0) throw BookError(QStringLiteral("%1: %2").arg(sql, command.SQLError()));
  rows->MoveFirst();
  return rows->Fields(0).toInt();
}

// Data rows of a grid with this many heading rows; an empty grid keeps one blank row.
int dataRows(const vorn::Msf& grid, int headingRows) { return grid.Rows() - headingRows; }

}  // namespace

// The cases hold a reference to this heap object, so a copied case must not be run after its
// EnquiryScreenCases is gone.
struct EnquiryScreenCases::Screens {
  explicit Screens(const QString& cnn) : floor(cnn) {}
  BareConnection floor;
  frmPartyAnalysis partyAnalysis;
  frmLoanBusinessStatus businessStatus;
  frmLoanAnalysis loanAnalysis;
  frmLoanSummary loanSummary;
};

EnquiryScreenCases::EnquiryScreenCases(const ReportArguments& book) : screens_(std::make_unique<Screens>(book.cnn)) {
  Screens& s = *screens_;
  const QString cnn = book.cnn;
  const core::DayNumber from = book.bookFrom;
  const core::DayNumber to = book.bookTo;
  // Among loans with equally many lines the lowest key wins, so the same book gives the same loan
  // each time.
  const int loan = firstNumber(
      cnn, QStringLiteral("SELECT Loan_Sno FROM ColLoanReceipt_Detail GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1"));
  // Returns the step rather than running it, with everything captured by value since it is called
  // after the constructor has ended. Each case sets all these globals again, so it does not depend
  // on which case ran before; branch 0 stands for every branch.
  const auto useBook = [cnn, from, to](int branch) {
    return [cnn, from, to, branch] {
      gCnnStr = cnn;
      gBranch->setBranchSno(branch);
      gCompany->setYearFrom(from);
      gCompany->setYearTo(to);
      gCompany->setlEntry(to);
      gCompany->setIsGroup(false);
      gGenSetup->setFontName(QStringLiteral("Latha"));
      gMsfSettingsKey = QStringLiteral("ScreenBenchmark");
    };
  };
  s.partyAnalysis.box(frmPartyAnalysis::LiveOperatorBox)->setText(QStringLiteral(">="));
  s.partyAnalysis.box(frmPartyAnalysis::LiveCountBox)->setText(QStringLiteral("1"));
  s.partyAnalysis.order(enquiry::AreaOrder)->setChecked(true);
  s.businessStatus.setLoanType(1);
  s.loanAnalysis.setFromDt(from);
  s.loanAnalysis.setToDt(to);
  s.loanSummary.setLoanSno(loan);
  s.loanSummary.setAsOn(to);
  // Each screen opens once, as the program shows it: its window load sets the grid up (and the
  // business status its default period, so its period is set after).
  useBook(0)();
  for (QWidget* screen : std::initializer_list<QWidget*>{&s.partyAnalysis, &s.businessStatus, &s.loanAnalysis,
                                                          &s.loanSummary}) {
    basekit::showScreen(screen);
    // Cleared after showing, so that it also undoes the attribute if showing the screen set it.
    screen->setAttribute(Qt::WA_DeleteOnClose, false);  // these screens are owned here
  }
  s.businessStatus.setFromDt(from);
  s.businessStatus.setToDt(to);

  for (int branch : {1, 0}) {
    const QByteArray call = "SELECT * FROM Stp_ColPartyAnalysis(0, 0, " + QByteArray::number(branch) + ")";
    cases_.push_back({branch == 1 ? "PartyAnalysis/branch1" : "PartyAnalysis/allBranches", 3.0, useBook(branch),
                      [&s] {
                        s.partyAnalysis.LoadData();
                        // The heading rows differ by screen: three here, one for the business
                        // status and loan summary, four for the loan analysis. A wrong number
                        // would shift the count compared with the floor.
                        return dataRows(*s.partyAnalysis.grid(), 3);
                      },
                      [&s, call] { return s.floor.rows(call); }});
  }
  // Both period reports take the two day numbers as their first arguments, so screen and floor
  // cover the same span.
  const QByteArray period = QByteArray::number(from) + ", " + QByteArray::number(to);
  // This procedure opens cursors, so its floor uses cursorRows to fetch their contents; plain rows
  // would return just the procedure's own result.
  cases_.push_back({"BusinessStatus/year", 1.5, useBook(0),
                    [&s] {
                      s.businessStatus.LoadData();
                      return dataRows(*s.businessStatus.grid(), 1);
                    },
                    [&s, period] { return s.floor.cursorRows("SELECT * FROM Stp_ColBusinessStatus(" + period + ", 1, 0, 0)"); }});
  cases_.push_back({"LoanAnalysis/year", 1.5, useBook(0),
                    [&s] {
                      s.loanAnalysis.LoadData();
                      return dataRows(*s.loanAnalysis.grid(), 4);
                    },
                    [&s, period] { return s.floor.rows("SELECT * FROM Stp_ColLoanAnalysis(" + period + ", 0)"); }});
  cases_.push_back({"LoanSummary/mostLines", 2.0, useBook(0),
                    [&s] {
                      s.loanSummary.LoadData();
                      return dataRows(*s.loanSummary.grid(), 1);
                    },
                    [&s, loan] {
                      return s.floor.cursorRows("SELECT * FROM Stp_ColLoanSummary(" + QByteArray::number(loan) + ")");
                    }});
}

// Defined here because the unique_ptr needs the complete Screens type to delete it, and the header
// only declares it.
EnquiryScreenCases::~EnquiryScreenCases() = default;

}  // namespace devtools
