/*
 * Finds loan payment and loan receipt vouchers that no collection record refers to and, if the
 * user agrees, deletes them and lists them in a text file. Each voucher is deleted through
 * clsVoucher and then written to the list, which is offered for opening at the end. An exception
 * from any step goes to one handler that logs it; deletions made before it are not undone here.
 */
#include "invalid_col_vouchers.h"

#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include "basekit_error.h"
#include "build_failure.h"
#include "clsDbServer.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "clsVoucher.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "message_service.h"
#include "product.h"
#include "program_folder.h"

namespace {

// Each half asks for a different VchType_Sno, so no master row can match both and Union All brings
// no duplicates. The literal in each half becomes the voucher type written to the list.
const QString Query = QStringLiteral(
    "Select     Vch_No1,Vch_Date,'Loan Payment' As VchType, Mas_Sno \r\n"
    "From       AccVoucher_Master \r\n"
    "Where      Mas_Sno Not in(Select Loan_VchSno From ColLoanPayment) And VchType_Sno = 12 \r\n"
    "Union All \r\n"
    "Select     Vch_No1,Vch_Date,'Loan Receipt' As VchType, Mas_Sno \r\n"
    "From       AccVoucher_Master \r\n"
    "Where      Mas_Sno Not in(Select Rcpt_VchSno From ColLoanReceipt_Master) And VchType_Sno = 13 ");

int ask(const QString& text, basekit::Buttons buttons, basekit::BoxIcon icon) {
  basekit::BoxRequest request;
  request.text = text;
  request.title = product::name();
  request.buttons = buttons;
  request.icon = icon;
  return basekit::PromptService::current().box(request);
}

// A failed write throws, so the loop deletes no further voucher once the list cannot be written.
void write(QFile& file, const QString& line) {
  if (file.write((line + QStringLiteral("\r\n")).toUtf8()) < 0) throw basekit::Error(file.errorString());
}

}  // namespace

void DeleteInvalidColVoucher(const QString& Cnnstr) {
  try {
    auto rows = clsDbServer::shared().OpenRecordset(Query, Cnnstr, 3, 0);
    const int count = rows->RecordCount();
    if (count == 0) return;
    const QString question = QStringLiteral("There are ") + QString::number(count) +
                             QStringLiteral(" Invalid Collection Vouchers found..it is advisible to delete. Proceed now..?");
    // The file is not opened until the user agrees, so declining leaves the list of an earlier run
    // as it was.
    if (ask(question, basekit::Buttons::OkCancel, basekit::BoxIcon::Question) != basekit::AnswerOk) return;

    const QString path = basekit::programFolder() + QStringLiteral("/InvalidCollection.Txt");
    QFile file(path);
    // Opened before the first deletion: if the file cannot be created, the run ends with every
    // voucher still in place. Truncate drops the list of the previous run.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw basekit::Error(file.errorString());
    write(file, QStringLiteral("List of Deleted Collection Vouchers - ") +
                    clsUtility::DateToText(core::toDayNumber(QDate::currentDate()), 0) + QStringLiteral(" - ") +
                    gCompany->Name());
    write(file, QString());
    int n = 0;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      // Deleted first, so the list never names a voucher that is still in the book; a refused
      // deletion ends the run like any other error.
      clsVoucher voucher;
      // Delete reports through this flag, and a false one is turned into an exception below.
      bool ok = false;
      voucher.Delete(Cnnstr, rows->Fields(QStringLiteral("Mas_Sno")).toInt(), 1, ok);
      if (!ok) throw basekit::Error(voucher.ErrorText());
      // Counted only after a successful deletion, so the listed numbers run 1, 2, 3 without gaps.
      ++n;
      write(file, QString::number(n) + QStringLiteral(".Vch Date : ") +
                      clsUtility::DateToText(rows->Fields(QStringLiteral("Vch_Date")).toInt(), 0) +
                      QStringLiteral("\tVch No : ") + rows->Fields(QStringLiteral("Vch_No1")).toText() +
                      QStringLiteral("\tVch Type : ") + rows->Fields(QStringLiteral("VchType")).toText());
      write(file, QString());
    }
    // Closing flushes the buffered lines, so the program that opens the file finds the whole list.
    file.close();
    if (ask(QStringLiteral("The following vouchers are deleted..\r\nDo you want open the file now..!"),
            basekit::Buttons::YesNo, basekit::BoxIcon::Information) == basekit::AnswerYes)
      QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  } catch (const std::exception& error) {
    LogError(company::failureText(error), QStringLiteral("clsCurDataBase"),
             QStringLiteral("DeleteInvalidColVoucher"), true);
  }
}
