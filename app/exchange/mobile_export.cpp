#include "mobile_export.h"
#include <exception>
#include <QFile>
#include <QSaveFile>
#include "CollectionEnums.h"
#include "Recordset.h"
#include "clsAccArea.h"
#include "clsColReport.h"
#include "clsLoanLedger.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "due_schedule.h"
#include "exchange_helpers.h"
#include "loan_type_words.h"
#include "message_service.h"
#include "product.h"
#include "xml_text.h"

namespace exchange {
namespace {

const QString LineEnd = QStringLiteral("\r\n");
const QString LoanErrorTitle = QStringLiteral("Error when export Loan..");

void showBox(const QString& text, const QString& title, basekit::BoxIcon icon) {
  basekit::PromptService::current().box({text, title, basekit::Buttons::Ok, icon});
}

void showPlain(const QString& text) { showBox(text, product::name(), basekit::BoxIcon::None); }

QString text(const db::Recordset& row, const char* name) { return row.Fields(QString::fromLatin1(name)).toText(); }
QString escaped(const db::Recordset& row, const char* name) { return XmlEscape(text(row, name)); }
int number(const db::Recordset& row, const char* name) { return row.Fields(QString::fromLatin1(name)).toInt(); }
core::Money money(const db::Recordset& row, const char* name) {
  return row.Fields(QString::fromLatin1(name)).toMoney();
}
QString dayText(const db::Recordset& row, const char* name) { return clsUtility::DateToText(number(row, name)); }

}  // namespace

MobileLoanDues mobileLoanDues(int duesFallen, core::Money received, core::Money dueAmount, int totalDues,
                              core::Money balance) {
  if (dueAmount <= core::Money()) return {};
  MobileLoanDues dues;
  dues.paidDue = collection::duesPaid(received, dueAmount, totalDues, balance);
  dues.pendDue = duesFallen - dues.paidDue;
  const core::Money lacking = dueAmount.times(duesFallen) - received;
  if (lacking > core::Money()) dues.pendAmt = lacking;
  return dues;
}

QString XmlEscape(const QString& text) {
  QString replaced = text;
  replaced.replace(u'&', QStringLiteral("&amp;"))
      .replace(u'\'', QStringLiteral("&apos;"))
      .replace(u'"', QStringLiteral("&quot;"))
      .replace(u'>', QStringLiteral("&gt;"))
      .replace(u'<', QStringLiteral("&lt;"));
  return xmlAllowedText(replaced);
}

QString DropTrailingComma(const QString& text) {
  QString trimmed = text.trimmed();
  if (trimmed.endsWith(u',')) trimmed.chop(1);
  return trimmed;
}

MobileExport::MobileExport(QString cnn, int branchSno, QString compDb, QDate today)
    : cnn_(std::move(cnn)), branchSno_(branchSno), compDb_(std::move(compDb)), today_(today) {}

bool MobileExport::ExportMobileXml(const QString& path, const MobileExportChoice& choice) {
  choice_ = choice;
  if (clsUtility::FileExists(path) && !QFile::remove(path)) {
    showPlain(QStringLiteral("The earlier file could not be removed: ") + path);
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    showPlain(path + QStringLiteral(": ") + file.errorString());
    return false;
  }
  out_ = &file;
  put(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + LineEnd + QStringLiteral("<Root>") + LineEnd +
      QStringLiteral("<ExportOn>") + today_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("</ExportOn>") +
      LineEnd + QStringLiteral("<AsOn>") + choice_.asOnText + QStringLiteral("</AsOn>") + LineEnd +
      QStringLiteral("<CompDb>") + compDb_ + QStringLiteral("</CompDb>") + LineEnd);
  const bool written = WriteAreas() && WriteParties() && WriteLoans() && WriteReceipts();
  out_ = nullptr;
  if (!written) {
    file.cancelWriting();
    return false;
  }
  file.write((QStringLiteral("</Root>") + LineEnd + LineEnd).toUtf8());
  if (!file.commit()) {
    showPlain(path + QStringLiteral(": ") + file.errorString());
    return false;
  }
  return true;
}

void MobileExport::put(const QString& text) { out_->write((text + LineEnd).toUtf8()); }

void MobileExport::putRecord(const QString& element, const QList<std::pair<QString, QString>>& attributes) {
  QString record = u'<' + element + LineEnd;
  for (const auto& [name, value] : attributes) record += u' ' + name + QStringLiteral("=\"") + value + u'"';
  put(record + QStringLiteral(" />") + LineEnd);
}

bool MobileExport::WriteAreas() {
  clsAccArea area;
  auto rows = area.List(cnn_, choice_.areaSno, branchSno_);
  if (!rows) {
    showPlain(QStringLiteral("Error when export Area..") + LineEnd + area.ErrorText());
    return false;
  }
  try {
    rows->setSort(QStringLiteral("Area_Sno"));
    put(QStringLiteral("<AreaDetail>") + LineEnd);
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      putRecord(QStringLiteral("Area"), {{QStringLiteral("Sno"), escaped(*rows, "Area_Sno")},
                                         {QStringLiteral("Name"), escaped(*rows, "Area_Name")},
                                         {QStringLiteral("mName"), escaped(*rows, "Area_mName")},
                                         {QStringLiteral("Index"), escaped(*rows, "Area_slno")}});
    }
    put(QStringLiteral("</AreaDetail>") + LineEnd);
    return true;
  } catch (const std::exception& error) {
    showPlain(QStringLiteral("Error when export Area..") + LineEnd + QString::fromUtf8(error.what()));
    return false;
  }
}

bool MobileExport::WriteParties() {
  clsPartyMaster parties;
  auto rows = parties.Display(cnn_, 0, choice_.areaSno, branchSno_);
  if (!rows) {
    showPlain(parties.SQLError());
    return false;
  }
  try {
    rows->setSort(QStringLiteral("Party_Sno"));
    put(QStringLiteral("<PartyDetail>") + LineEnd);
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      putRecord(QStringLiteral("Party"), {{QStringLiteral("Sno"), escaped(*rows, "Party_Sno")},
                                          {QStringLiteral("Id"), escaped(*rows, "Party_Id")},
                                          {QStringLiteral("mId"), escaped(*rows, "Party_mId")},
                                          {QStringLiteral("Name"), escaped(*rows, "Led_Name")},
                                          {QStringLiteral("mName"), escaped(*rows, "Led_mName")},
                                          {QStringLiteral("Mobile"), escaped(*rows, "Ph_Off")},
                                          {QStringLiteral("Index"), escaped(*rows, "Party_IndexPos")},
                                          {QStringLiteral("AreaSno"), escaped(*rows, "Area_Sno")}});
    }
    put(QStringLiteral("</PartyDetail>") + LineEnd);
    return true;
  } catch (const std::exception& error) {
    showPlain(QString::fromUtf8(error.what()));
    return false;
  }
}

bool MobileExport::WriteLoans() {
  clsLoanLedger loans;
  auto rows = loans.Display(cnn_, 0, choice_.asOn, LedgerTypeEnum::eAll, EntryTypeEnum::eAll,
                            static_cast<LoanTypeEnum>(choice_.loanType), choice_.gathDay, StatusEnum::eLive,
                            choice_.areaSno, 0, 0, 0, branchSno_);
  if (!rows) {
    showBox(loans.SQLError(), LoanErrorTitle, basekit::BoxIcon::Critical);
    return false;
  }
  try {
    rows->setSort(choice_.order == MobileLoanOrder::PartyId
                      ? QStringLiteral("Party_Id")
                      : QStringLiteral("Area_Slno, Party_IndexPos, Loan_Date, Loan_Serial"));
  } catch (const std::exception& error) {
    showBox(QString::fromUtf8(error.what()), LoanErrorTitle, basekit::BoxIcon::Critical);
    return false;
  }
  put(QStringLiteral("<LoanDetail>") + LineEnd);
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    if (!writeLoan(*rows)) return false;
  }
  put(QStringLiteral("</LoanDetail>") + LineEnd);
  return true;
}

bool MobileExport::writeLoan(const db::Recordset& row) {
  try {
    const core::Money received = money(row, "Loan_RcptAmt") + money(row, "Loan_RcvdAmt");
    const core::Money balance = money(row, "Loan_Total") - received;
    const int fallen = GetDuesFallen(choice_.asOn, number(row, "Loan_DueStarts"), number(row, "Loan_DueMature"),
                                     number(row, "Loan_Type"));
    const MobileLoanDues dues =
        mobileLoanDues(fallen, received, money(row, "Loan_DueAmt"), number(row, "Loan_TotDues"), balance);
    putRecord(QStringLiteral("Loan"),
              {{QStringLiteral("Sno"), text(row, "Loan_Sno")},
               {QStringLiteral("AcNo"), escaped(row, "Loan_Serial")},
               {QStringLiteral("PartySno"), text(row, "Party_Sno")},
               {QStringLiteral("Type"), LoanTypeCode(number(row, "Loan_Type"))},
               {QStringLiteral("Day"), ColnDayName(number(row, "Loan_ColnDay"))},
               {QStringLiteral("LoanDate"), dayText(row, "Loan_Date")},
               {QStringLiteral("LoanAmt"), (money(row, "Loan_Amount") + money(row, "Loan_Interest")).toShortText()},
               {QStringLiteral("TotDue"), text(row, "Loan_TotDues")},
               {QStringLiteral("DueAmt"), money(row, "Loan_DueAmt").toShortText()},
               {QStringLiteral("PaidDue"), QString::number(dues.paidDue)},
               {QStringLiteral("PendDue"), QString::number(dues.pendDue)},
               {QStringLiteral("PendAmt"), dues.pendAmt.toShortText()},
               {QStringLiteral("LoanBal"), balance.toShortText()},
               {QStringLiteral("DueStarts"), dayText(row, "Loan_DueStarts")},
               {QStringLiteral("DueMature"), dayText(row, "Loan_DueMature")},
               {QStringLiteral("Status"), text(row, "Status")}});
    return true;
  } catch (const std::exception& error) {
    QString serial;
    if (row.hasField(QStringLiteral("Loan_Serial"))) serial = text(row, "Loan_Serial");
    showBox(QString::fromUtf8(error.what()) + LineEnd + QStringLiteral("Invalid Loan Details found ") + LineEnd +
                QStringLiteral("(Loan Serial No.") + serial + u')',
            LoanErrorTitle, basekit::BoxIcon::Critical);
    return false;
  }
}

bool MobileExport::WriteReceipts() {
  clsColReport report;
  auto rows = report.GetLiveLoanReceiptListRs(cnn_, 0, choice_.areaSno, static_cast<std::uint8_t>(choice_.loanType),
                                              static_cast<std::uint8_t>(choice_.gathDay), branchSno_);
  if (!rows) {
    showBox(report.SQLError(), QStringLiteral("Error when export Receipt.."), basekit::BoxIcon::Critical);
    return false;
  }
  try {
    put(QStringLiteral("<RcptDetail>") + LineEnd);
    int loanSno = 0;
    QString dates;
    QString amounts;
    const auto putReceipts = [&] {
      putRecord(QStringLiteral("Rcpt"), {{QStringLiteral("LoanSno"), QString::number(loanSno)},
                                         {QStringLiteral("Date"), DropTrailingComma(dates)},
                                         {QStringLiteral("Amount"), DropTrailingComma(amounts)}});
    };
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      const int rowLoan = number(*rows, "Loan_Sno");
      if (loanSno > 0 && rowLoan != loanSno) {
        putReceipts();
        dates.clear();
        amounts.clear();
      }
      dates += dayText(*rows, "Rcpt_Date") + u',';
      amounts += money(*rows, "Rcpt_Total").toShortText() + u',';
      loanSno = rowLoan;
    }
    if (loanSno > 0) putReceipts();
    put(QStringLiteral("</RcptDetail>") + LineEnd);
    return true;
  } catch (const std::exception& error) {
    showBox(QString::fromUtf8(error.what()), QStringLiteral("Error when export Receipt.."), basekit::BoxIcon::Critical);
    return false;
  }
}

}  // namespace exchange
