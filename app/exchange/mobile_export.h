#pragma once
// "ZavCol.xml", the file the mobile collection application loads: the areas, parties, live
// loans and their receipts of one loan type, collection day and area as on a date. The file is
// built write by write, each write followed by CR LF (so most records are followed by an empty
// line, which the application expects), in UTF-8. It goes to a temporary file that replaces
// "ZavCol.xml" only when every section was written; a failed export leaves no file at all
// rather than one the application might half load.
#include <string_view>
#include <QDate>
#include <QString>
#include "DayNumber.h"
#include "Money.h"

namespace exchange {

class XmlBytes;

enum class MobileLoanOrder {
  Index,    // the area's serial, the party's index position, loan date, loan serial
  PartyId,  // the party ID alone
};

struct MobileExportChoice {
  core::DayNumber asOn = 0;
  QString asOnText{};  // the date box as shown; written unchanged
  MobileLoanOrder order = MobileLoanOrder::Index;
  int loanType = 0;  // 0 all
  int gathDay = 0;   // 0 all
  int areaSno = 0;   // 0 all
};

// The dues of one live loan as the application shows them, on the one definition of dues:
// paid dues are the whole dues the received amount covers; pending dues are the fallen ones
// less those, negative when the loan is paid ahead; the pending amount is what the fallen
// dues lack, never below 0. A loan without a due amount has all three 0.
struct MobileLoanDues {
  int paidDue = 0;
  int pendDue = 0;
  core::Money pendAmt;
};
MobileLoanDues mobileLoanDues(int duesFallen, core::Money received, core::Money dueAmount, int totalDues,
                              core::Money balance);

// The five entity replacements ("&" first) and TAB, CR, LF as character references; every
// character XML 1.0 does not allow (other controls, U+FFFE, U+FFFF, a lone surrogate) is dropped.
QString XmlEscape(const QString& text);
// Blanks trimmed at both ends, then one final "," removed.
QString DropTrailingComma(const QString& text);

class MobileExport {
public:
  MobileExport(QString cnn, int branchSno, QString compDb, QDate today);

  // Writes the file at path (an earlier file is removed first). True only when every section
  // was written and the file is in place; each failure has been shown through the prompt
  // service and leaves no file.
  bool ExportMobileXml(const QString& path, const MobileExportChoice& choice);

private:
  bool WriteAreas();
  bool WriteParties();
  bool WriteLoans();
  bool WriteReceipts();
  struct LoanFields;
  bool writeLoan(const LoanFields& row);
  void putSection(std::string_view tag);

  QString cnn_;
  int branchSno_ = 0;
  QString compDb_;
  QDate today_;
  MobileExportChoice choice_;
  XmlBytes* out_ = nullptr;  // the file being written
};

}  // namespace exchange
