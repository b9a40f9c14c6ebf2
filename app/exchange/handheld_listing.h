#pragma once
// The listing of everything the hand-held machine holds, appended to "ImportDetails.Txt" in the
// program folder in fixed-width columns so that the machine's contents can be read on paper.
// It only reads the machine; nothing reaches the books.
#include <QString>
#include <functional>
#include <memory>
#include "clsCompany.h"
#include "clsExpenses.h"
#include "clsLoanPayments.h"
#include "clsLoanReceipts.h"
#include "clsLoans.h"
#include "clsPartys.h"
#include "clsUserDetails.h"
#include "clsUsers.h"
#include "clsAreas.h"

namespace handlink {
class clsMain;
}

namespace exchange {

// One fixed-width field: align 1 right (cut to its right end), 2 centred (a longer text whole),
// anything else left (cut to the width).
QString PadText(const QString& text, int width, int align);

// The blocks as written, without the CR LF the file adds after each. A list of no records
// gives an empty text; the company block is never empty.
QString companyBlock(const handlink::clsCompany& company);
QString usersBlock(const handlink::clsUsers& users);
QString areasBlock(const handlink::clsAreas& areas);
QString partysBlock(const handlink::clsPartys& partys);
QString loansBlock(const handlink::clsLoans& loans);
QString paymentsBlock(const handlink::clsLoanPayments& payments);
QString receiptsBlock(const handlink::clsLoanReceipts& receipts);
QString expensesBlock(const handlink::clsExpenses& expenses);
QString userDetailsBlock(const handlink::clsUserDetails& details);

// The listing file: programFolder() + "/ImportDetails.Txt".
QString listingPath();

// The kinds to list, as the import frame's check boxes say (the user day records always go).
struct ListingChoice {
  bool company = false;
  bool users = false;
  bool areas = false;
  bool partys = false;
  bool loans = false;
  bool payments = false;
  bool receipts = false;
  bool expenses = false;
};

enum class ListedKind { Company, Users, Areas, Partys, Loans, Payments, Receipts, Expenses, UserDetails };

// Lists every chosen kind in order; a kind the machine does not deliver shows the machine's text
// and the next kind goes on. listed is told of each kind that was listed. A block the file
// cannot take is logged under "WriteFile" and shown.
class HandheldListing {
 public:
  HandheldListing(handlink::clsMain& machine, std::function<void(ListedKind)> listed)
      : machine_(machine), listed_(std::move(listed)) {}

  void run(const ListingChoice& choice);

  bool ListCompany();
  bool ListUsers();
  bool ListAreas();
  bool ListPartys();
  bool ListLoans();
  bool ListPayments();
  bool ListReceipts();
  bool ListExpenses();
  bool ListUserDetails();
  // Appends the text and a CR LF to the listing file; false (logged and shown) when it cannot.
  static bool WriteFile(const QString& text);

 private:
  bool refused();
  template <typename Collection>
  bool listKind(bool (handlink::clsMain::*import)(std::shared_ptr<Collection>&), QString (*block)(const Collection&));
  void writeBlock(const QString& block);

  handlink::clsMain& machine_;
  std::function<void(ListedKind)> listed_;
};

}  // namespace exchange
