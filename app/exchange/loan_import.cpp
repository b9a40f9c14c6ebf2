/*
 * Turns the pending-loan rows of one company database into opening loans of the open one.
 * CopyLoans fetches the source list and has readSourceLoans turn it into plain SourceLoan values
 * before anything is written; StoreLoans then walks them inside one transaction, passing over the
 * keys importedLoans found. A loan needs its party, and a new party needs its area and group, so
 * the innermost records are saved first. Helpers report failure by throwing, and CopyLoans and
 * StoreLoans turn that into the outcome's error text.
 */
#include "loan_import.h"

#include <algorithm>
#include <limits>
#include <set>
#include "Recordset.h"
#include "TransactionScope.h"
#include "backup_set.h"
#include "basekit_error.h"
#include "clsAccArea.h"
#include "clsBranch.h"
#include "clsColReport.h"
#include "schema/clsGenSetup.h"
#include "clsGenCompany.h"
#include "clsGroupMaster.h"
#include "clsLoanLedger.h"
#include "clsLoanSetup.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "shell/globals.h"

namespace exchange {

namespace {

// Area and party come before the date, so the loans of one party are handled together: the first
// may create the party and the later ones find it already there.
const QString RouteOrder = QStringLiteral("Area_SlNo,Area_Sno,Party_IndexPos,Party_Sno,Loan_Date,Loan_Sno");
// Ledger number put on the PaidBy ledger of every stored loan; only the ledger's name is carried
// over from the source row.
constexpr int PaidByLedger = 2;

QString serialText(const QString& serial) { return QStringLiteral("Loan Serial : ") + serial; }

// The two error types with a message accessor of their own are tried first; any other exception
// falls back to what(), read as UTF-8.
QString failureText(const std::exception& error) {
  if (const auto* own = dynamic_cast<const basekit::Error*>(&error)) return own->text();
  if (const auto* server = dynamic_cast<const db::DbError*>(&error)) return server->message();
  return QString::fromUtf8(error.what());
}

// What makes a source loan the same as an opening loan stored by an earlier run.
QString loanKey(const QString& serial, core::DayNumber date, core::Money total, const QString& partyMName) {
  // The separator keeps neighbouring fields from running together: without it serial 1 on day 245
  // and serial 12 on day 45 would both begin 1245. Stored loans and source rows both get their
  // keys here, so a change applies to the two sides alike.
  return serial.trimmed() + QChar(0x1f) + QString::number(date) + QChar(0x1f) + total.toShortText() + QChar(0x1f) +
         partyMName;
}

// Reads the value as 64 bits before narrowing, so an oversized number is still seen as it is:
// 32767 passes, while 32768 throws with its column name instead of turning negative.
qint16 smallNumber(const db::Recordset& rows, const char* column) {
  const std::int64_t value = rows.Fields(QLatin1String(column)).toInt64();
  if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
    throw basekit::Error(QStringLiteral("%1 %2 is out of range..").arg(QLatin1String(column)).arg(value));
  return static_cast<qint16>(value);
}

SourceLoan readRow(const db::Recordset& rows) {
  const auto text = [&](const char* column) { return rows.Fields(QLatin1String(column)).toText(); };
  const auto number = [&](const char* column) { return rows.Fields(QLatin1String(column)).toInt(); };
  const auto money = [&](const char* column) { return rows.Fields(QLatin1String(column)).toMoney(); };
  SourceLoan row;
  row.serial = text("Loan_Serial");
  row.loanDate = number("Loan_Date");
  row.remarks = text("Loan_Remarks");
  row.loanType = number("Loan_Type");
  row.colnDay = number("Loan_ColnDay");
  row.amount = money("Loan_Amount");
  row.interest = money("Loan_Interest");
  row.total = money("Loan_Total");
  row.received = money("Rcpt_Total");
  // The field is 16 bits wide, so the count goes through the checked narrowing; a loan with 40000
  // dues is refused under its serial.
  row.totalDues = smallNumber(rows, "Loan_TotDues");
  row.dueAmt = money("Loan_DueAmt");
  row.dueStarts = number("Loan_DueStarts");
  row.dueMature = number("Loan_DueMature");
  row.paidBy = text("PaidBy");
  row.partyId = text("Party_Id");
  // Keys are made afresh: the other company may still hold keys of an older rule.
  row.partyMId = clsUtility::KeyText(row.partyId);
  row.ledName = text("Led_Name");
  row.ledMName = clsUtility::KeyText(row.ledName);
  row.ledPrintName = text("Led_PrintName");
  row.father = text("Led_Father");
  const char* const lines[5] = {"Led_Add1", "Led_Add2", "Led_Add3", "Led_Add4", "Led_Add5"};
  for (int i = 0; i < 5; ++i) row.address[i] = text(lines[i]);
  row.phoneResi = text("Ph_Resi");
  row.phoneOff = text("Ph_Off");
  row.phoneMobile = text("Ph_Mobile");
  row.limitAmount = money("Limit_Amount");
  row.indexPos = number("Party_IndexPos");
  row.guarantor = text("Party_Grnt");
  row.imageFile = text("Party_ImgFile");
  row.areaName = text("Area_Name");
  row.areaMName = clsUtility::KeyText(row.areaName);
  row.areaSlno = smallNumber(rows, "Area_slno");
  row.areaWeekDay = number("Coln_WDay");
  row.groupCode = text("Group_Code");
  row.groupMCode = clsUtility::KeyText(row.groupCode);
  row.groupName = text("Group_Name");
  row.groupMName = clsUtility::KeyText(row.groupName);
  row.groupPrintName = text("Group_PrintName");
  row.groupContact = text("Group_Contact");
  row.groupPhone = text("Group_Phone");
  return row;
}

// The opening loans of the current branch in the series, as keys of loanKey.
std::set<QString> importedLoans(int seriesSno) {
  clsLoanLedger loans;
  auto rows = loans.Display(gCnnStr, 0, core::OpenPeriodTo, LedgerTypeEnum::eAll, EntryTypeEnum::eOpn,
                            LoanTypeEnum::eAll, 0, StatusEnum::eAll, 0, 0, 0, 0, gBranch->BranchSno());
  // A missing list has to stop the import: taken as empty, it would make every loan look new, and
  // a second run would store them all again.
  if (!rows) throw basekit::Error(loans.SQLError());
  std::set<QString> keys;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    // The list is not narrowed by series, so that is done here; the same loan stored under another
    // series does not count as imported.
    if (rows->Fields(QStringLiteral("Loan_SeriesSno")).toInt() != seriesSno) continue;
    keys.insert(loanKey(rows->Fields(QStringLiteral("Loan_Serial")).toText(),
                        rows->Fields(QStringLiteral("Loan_Date")).toDay(),
                        rows->Fields(QStringLiteral("Loan_Total")).toMoney(),
                        rows->Fields(QStringLiteral("Led_mName")).toText()));
  }
  return keys;
}

}  // namespace

QString loanImportSourceRefusal(const QString& sourceDbName, const QString& openDbName) {
  // A blank name gets the request to select a company, before the naming rule could call it
  // invalid.
  if (sourceDbName.trimmed().isEmpty()) return QStringLiteral("Select the Company to Import From..");
  if (!backupset::isCompanyDatabaseName(sourceDbName))
    return QStringLiteral("Invalid Company Database : ") + sourceDbName;
  if (sourceDbName.compare(openDbName, Qt::CaseInsensitive) == 0)
    return QStringLiteral("Can't import loans\r\nfrom same company..");
  return {};
}

std::vector<SourceLoan> readSourceLoans(db::Recordset& rows) {
  // Sorted before the walk starts, because the order of the returned vector is the order in which
  // StoreLoans saves.
  rows.setSort(RouteOrder);
  std::vector<SourceLoan> loans;
  loans.reserve(static_cast<std::size_t>(rows.RecordCount()));
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    // Declared outside the try so that the handler can still name the row; it stays blank if the
    // serial itself is what fails to read.
    QString serial;
    try {
      serial = rows.Fields(QStringLiteral("Loan_Serial")).toText();
      loans.push_back(readRow(rows));
    } catch (const std::exception& error) {
      throw basekit::Error(serialText(serial) + QStringLiteral("\r\n") + failureText(error));
    }
  }
  return loans;
}

LoanImportOutcome LoanImport::CopyLoans(const QString& sourceCnn, core::DayNumber bookFrom,
                                        const Progress& progress) {
  std::vector<SourceLoan> loans;
  try {
    // Every due count and the current branch: a loan long overdue is carried like any other.
    clsColReport report;
    // The list is taken as on the day before the books open: with bookFrom at day 46000 that is
    // day 45999. The largest int serves as the upper bound on dues, so no loan drops out for being
    // too long overdue.
    auto rows = report.GetLoanPendingDetailsRs(sourceCnn, bookFrom - 1, 0, 0, 0, 0, 0, 0, 0,
                                               std::numeric_limits<int>::max(), 0, gBranch->BranchSno());
    if (!rows) throw basekit::Error(report.SQLError());
    loans = readSourceLoans(*rows);
  } catch (const std::exception& error) {
    // A fresh outcome has committed false and every count at zero, and the store phase is not
    // entered.
    LoanImportOutcome refused;
    refused.error = failureText(error);
    return refused;
  }
  return StoreLoans(loans, progress);
}

LoanImportOutcome LoanImport::StoreLoans(const std::vector<SourceLoan>& loans, const Progress& progress) {
  LoanImportOutcome outcome;
  outcome.total = static_cast<int>(loans.size());
  QString serial;
  try {
    db::TransactionScope scope(gCnnStr);
    // Read once, before the first save, so it holds only loans of earlier runs. Two rows of the
    // present source that share a key are therefore both stored.
    const std::set<QString> imported = importedLoans(seriesSno_);
    int done = 0;
    core::DayNumber latest = 0;
    for (const SourceLoan& row : loans) {
      serial = row.serial;
      // A row can miss both branches: total 5000 with 5000 received leaves nothing payable, so it
      // only moves the progress on. That is why saved and alreadyImported together may come to
      // less than total.
      if (imported.count(loanKey(row.serial, row.loanDate, row.total, row.ledMName)) != 0) {
        ++outcome.alreadyImported;
      } else if (row.netPayable() > core::Money()) {
        storeLoan(row);
        // Only stored loans move this date; when none is stored it stays 0.
        latest = std::max(latest, row.loanDate);
        ++outcome.saved;
      }
      if (progress) progress(++done, outcome.total);
    }
    // Past the loop a failure belongs to the commit and not to the last loan, so the serial is
    // dropped to keep that loan out of the error text.
    serial.clear();
    if (!scope.commit())
      throw basekit::Error(scope.firstError() ? scope.firstError()->message()
                                              : QStringLiteral("The import was not committed.."));
    outcome.committed = true;
    gCompany->noteEntryDate(latest);
  } catch (const std::exception& error) {
    outcome.error = serial.isEmpty() ? failureText(error) : serialText(serial) + QStringLiteral("\r\n") + failureText(error);
  }
  if (!outcome.committed) {
    // These counters ran up while the loop was working, but none of it was kept. The total stays,
    // since it counts rows read.
    outcome.saved = 0;
    outcome.alreadyImported = 0;
  }
  return outcome;
}

void LoanImport::storeLoan(const SourceLoan& row) {
  clsLoanLedger loan;
  loan.setSeriesSno(seriesSno_);
  loan.setSerialNo(row.serial);
  loan.setLoanDate(row.loanDate);
  loan.setEntryType(EntryTypeEnum::eOpn);
  loan.setRemarks(row.remarks);
  loan.setLoanType(static_cast<LoanTypeEnum>(row.loanType));
  loan.setColnDay(row.colnDay);
  loan.setLoanAmt(row.amount);
  loan.setIntAmt(row.interest);
  loan.setTotalLoan(row.total);
  loan.setRcvdAmt(row.received);
  loan.setTotalDues(row.totalDues);
  loan.setDueAmt(row.dueAmt);
  loan.setDueStartsOn(row.dueStarts);
  loan.setDueMatureOn(row.dueMature);
  loan.setAgentSno(1);
  loan.setVchSno(0);
  loan.setUserSno(gUserSno);
  // Interest and document charges go to the ledgers in the open company's own loan settings, since
  // ledger numbers of the source company need not mean the same ledgers here.
  loan.IntLedger()->setLedSno(gLoanSetup->InterestLedgerSno());
  loan.IntLedger()->setLedName(gLoanSetup->InterestLedgerName());
  loan.DocLedger()->setLedSno(gLoanSetup->DocChgLedgerSno());
  loan.DocLedger()->setLedName(gLoanSetup->DocChgLedgerName());
  loan.setNetPayable(row.netPayable());
  loan.PaidBy()->setLedName(row.paidBy);
  loan.PaidBy()->setLedSno(PaidByLedger);
  // Has to come before the opening balance is set, because this call replaces the party whose
  // ledger the next line changes.
  loan.setParty(CopyParty(row));
  // The opening balance is the net payable with its sign turned: a total of 12000 with 4500
  // received leaves 7500 payable and a balance of -7500.
  loan.Party()->Ledger()->setOpnBalance(-row.netPayable());
  // A save that returns 0 has failed. Throwing takes StoreLoans past its commit, so what was
  // stored for earlier rows is not kept either.
  if (loan.Save(gCnnStr, alterSno_) == 0) throw basekit::Error(loan.SQLError());
}

std::shared_ptr<clsPartyMaster> LoanImport::CopyParty(const SourceLoan& row) {
  auto party = std::make_shared<clsPartyMaster>();
  const int branch = gBranch->BranchSno();
  int sno = party->GetPartySno(gCnnStr, row.ledMName, PartyFindUsingEnum::ePartyName, branch);
  // Zero stands both for no match and for a failed lookup, and only the error text tells them
  // apart. Going on after a failed lookup could store a second copy of a party that exists.
  if (sno == 0) {
    if (!party->SQLError().isEmpty()) throw basekit::Error(party->SQLError());
    party->setID(row.partyId);
    party->setmID(row.partyMId);
    clsLedger& ledger = *party->Ledger();
    ledger.setLedSno(0);
    ledger.setLedName(row.ledName);
    ledger.setLedMName(row.ledMName);
    ledger.LedGroup()->setGrpSno(gLoanSetup->LoanLedgerGroupSno());
    ledger.setLedPrintName(row.ledPrintName);
    // The language is set only when the print name is not in Latin script; otherwise the ledger
    // keeps the one it started with.
    if (!clsUtility::IsLatinText(row.ledPrintName)) ledger.setLedLanguage(gGenSetup->PrintLanguage());
    // CopyArea runs while these arguments are gathered, so the area is already stored when the
    // contact takes it.
    ledger.Contacts()->Add(0, 1, row.ledPrintName, row.father, row.address[0], row.address[1], row.address[2],
                           row.address[3], row.address[4], QString(), QString(), 0, CopyArea(row), QString(),
                           row.phoneResi, row.phoneOff, row.phoneMobile, QString(), QString(), QString(), QString(),
                           QString());
    ledger.setLimitAmount(row.limitAmount);
    party->setIndexPos(row.indexPos);
    party->setGuarantor(row.guarantor);
    party->setImageFile(row.imageFile);
    party->setBranchSno(branch);
    party->setUserSno(gUserSno);
    // Finds or stores the group now, because the party saved on the next line refers to it.
    party->setGroup(CopyGroup(row));
    sno = party->Save(gCnnStr, 0);
    if (sno == 0) throw basekit::Error(party->SQLError());
  }
  // Found or just made, the party is loaded into a new object, so the loan gets it as stored. A
  // party that already existed keeps its address, phones, area and group; those of the row are not
  // copied over it.
  auto found = std::make_shared<clsPartyMaster>();
  if (!found->Load(gCnnStr, sno)) throw basekit::Error(found->SQLError());
  return found;
}

std::shared_ptr<clsAccArea> LoanImport::CopyArea(const SourceLoan& row) {
  auto area = std::make_shared<clsAccArea>();
  const int branch = gBranch->BranchSno();
  // The branch is part of the lookup and is also set on a new area, so areas are matched within
  // the current branch.
  int sno = area->ExistsByMName(gCnnStr, row.areaMName, branch);
  if (sno == 0) {
    if (!area->ErrorText().isEmpty()) throw basekit::Error(area->ErrorText());
    area->setAreaName(row.areaName);
    area->setAreaMName(row.areaMName);
    area->setUnderSno(1);
    area->setAreaSlno(row.areaSlno);
    area->setColnWDay(row.areaWeekDay);
    area->setIsGroup(false);
    area->setAreaBranchSno(branch);
    // The new key comes back through the third argument; if it is still 0 afterwards, the save
    // failed.
    area->Save(gCnnStr, 0, sno);
    if (sno == 0) throw basekit::Error(area->ErrorText());
  }
  if (!area->Load(gCnnStr, sno)) throw basekit::Error(area->ErrorText());
  return area;
}

std::shared_ptr<clsGroupMaster> LoanImport::CopyGroup(const SourceLoan& row) {
  auto group = std::make_shared<clsGroupMaster>();
  // Groups are matched by name key alone, with no branch given, unlike parties and areas. As
  // there, 0 with an error text means that the lookup failed.
  int sno = group->GetGroupSno(gCnnStr, row.groupMName);
  if (sno == 0) {
    if (!group->SQLError().isEmpty()) throw basekit::Error(group->SQLError());
    group->setCode(row.groupCode);
    group->setmCode(row.groupMCode);
    group->setName(row.groupName);
    group->setmName(row.groupMName);
    group->setPrintName(row.groupPrintName);
    group->setContact(row.groupContact);
    group->setPhone(row.groupPhone);
    sno = group->Save(gCnnStr);
    if (sno == 0) throw basekit::Error(group->SQLError());
  }
  // Loading on both paths gives the caller the stored record, whether it was found or has just
  // been created.
  if (!group->Load(gCnnStr, sno)) throw basekit::Error(group->SQLError());
  return group;
}

}  // namespace exchange
