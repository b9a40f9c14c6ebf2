#pragma once
// A small book for the export tests, logged in to branch Main of a company whose year starts on
// 1 April 2024:
//   areas   Market (serial 1, Tuesday) and Hill & "Top" <Co's> (serial 2); Riverside in Town
//   parties Arun P02 (Market, index 2), Chitra P03 (Market, index 1, office phone null),
//           Bala & Sons <Ltd> P01 (Hill, index 1); Dinesh T01 in Town
//   loans   weekly_   Arun, 10/04/2024, 12000 in 10 dues of 1200, 2400 and 1200 received
//           closed_   Arun, daily, 12/04/2024, fully received
//           monthly_  Bala, 01/05/2024, 3600 received: paid ahead of its one due fallen by June
//           biweekly_ Chitra, 20/05/2024, serial "B&7", due amount 0
//           town_     Dinesh, in Town
#include <vector>
#include <QDate>
#include "loan_issue_fixture.h"

namespace exchangetest {

inline core::DayNumber day(int year, int month, int date) { return core::toDayNumber(QDate(year, month, date)); }

class ExportBook : public loanstest::LoanIssueFixture {
protected:
  void SetUp() override;
  // A file in the test's own program folder.
  QString programFile(const QString& name) const { return home_.filePath(name); }
  // Sends SQL to the book's database as it stands (used to break a procedure or a row).
  void sql(const QString& text) { database_.exec(text); }

  int hill_ = 0;
  int riverside_ = 0;
  int arun_ = 0;
  int chitra_ = 0;
  int bala_ = 0;
  int dinesh_ = 0;
  int weekly_ = 0;
  int closed_ = 0;
  int monthly_ = 0;
  int biweekly_ = 0;
  int town_ = 0;
};

}  // namespace exchangetest

namespace exchangetest {

// Texts that try to break an XML file, each at most 20 characters (a loan serial's room), and
// what a parser must read back: the same text without the control characters XML forbids (its
// tabs and line ends kept).
struct HostileText {
  QString stored;
  QString readBack;
};
inline std::vector<HostileText> hostileTexts() {
  const QString quoted = QStringLiteral("Ann \"Q\" & <B> 'C'");
  const QString tamil = QString::fromUtf16(u"முருகன் & கோ");
  const QString markup = QStringLiteral("]]> <!-- &amp; -->");
  return {{quoted, quoted},
          {QStringLiteral("A\x01" "B\x1b" "C\x1f" "D\x08"), QStringLiteral("ABCD")},
          {tamil, tamil},
          {markup, markup},
          {QStringLiteral("2 Main\tSt\r\nHill\nEnd"), QStringLiteral("2 Main\tSt\r\nHill\nEnd")}};
}

}  // namespace exchangetest
