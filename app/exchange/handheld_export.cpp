/*
 * Turns recordsets of the books into the machine link's collections and hands each to the link.
 * The gathering functions throw when a query gives no recordset, while a refusal by the machine
 * becomes a message and false; ExportData turns both kinds of failure into a status text. Names
 * take a detour: a full pass collects them first, so that DeviceNames can fit them to the
 * machine's fields together, and what it did to them gathers in names_, which ends up in the
 * closing status.
 */
#include "handheld_export.h"

#include <stdexcept>
#include "CollectionEnums.h"
#include "Recordset.h"
#include "clsAccArea.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsLoanLedger.h"
#include "MachineFrame.h"
#include "clsMain.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "date_value.h"
#include "due_schedule.h"
#include "loans/loan_type_words.h"
#include "message_service.h"
#include "record_layouts.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace exchange {

namespace {

constexpr int AgentGroup = 30;
const QString ScreenName = QStringLiteral("frmLoanImpExpMachine");

// Turns a missing recordset into an exception, so that the gathering functions need no null check
// of their own. An empty recordset is no error and passes.
std::unique_ptr<db::Recordset> required(std::unique_ptr<db::Recordset> rows, const QString& error) {
  if (!rows) throw std::runtime_error(error.toStdString());
  return rows;
}

QString text(const db::Recordset& rows, const char* field) { return rows.Fields(QString::fromLatin1(field)).toText(); }
core::Money money(const db::Recordset& rows, const char* field) {
  return rows.Fields(QString::fromLatin1(field)).toMoney();
}
int whole(const db::Recordset& rows, const char* field) { return rows.Fields(QString::fromLatin1(field)).toInt(); }
QDateTime dayValue(core::DayNumber day) { return basekit::dateValue(core::toDate(day)); }

template <typename Each>
void forEachRow(db::Recordset& rows, Each each) {
  // An empty recordset returns before MoveFirst is called. Any other is walked from its first row,
  // so the same one can be gone through twice, as branchAreas and branchPartys do.
  if (rows.RecordCount() == 0) return;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) each(rows);
}

}  // namespace

handlink::clsCompany companyRecord() {
  handlink::clsCompany company;
  company.setName(gCompany->Name());
  company.setAddress1(gCompany->Add1());
  company.setAddress2(gCompany->Add2());
  company.setPhone(gCompany->Phone());
  // The same File() text goes into each party record in branchPartys, so the two have to be
  // changed together.
  company.setDBName(gCompany->File());
  return company;
}

DeviceField machineUserField() {
  // The machine shows agents in capitals: the Latin letters of a transliterated name too. A
  // capital may be a letter the machine's code page lacks ("µ" is "Μ", "ƒ" is "Ƒ"), so the
  // capitals go through the machine's text rule again, as the frame will take them.
  return {[](const QString& name) {
            return handlink::MachineFrame::LineText(handlink::MachineFrame::LineText(name).toUpper());
          },
          handlink::UserNameWidth, handlink::MachineFrame::FillLetter};
}

DeviceField machineNameField(int width) {
  return {handlink::MachineFrame::LineText, width, handlink::MachineFrame::FillLetter};
}

std::shared_ptr<handlink::clsUsers> agentUsers(DeviceNameNotes& notes) {
  clsLedger ledgers;
  auto rows = required(ledgers.PickList(gCnnStr, AgentGroup, 0, 0, false, true), ledgers.ErrorText());
  // The names are collected before the first user is added, because two that become alike on the
  // machine can be told apart only when the whole list is known. Each is keyed by its ledger
  // number, which also serves as the ID put beside a name that is not unique.
  std::vector<DeviceName> names;
  forEachRow(*rows, [&](const db::Recordset& row) {
    names.push_back({whole(row, "Led_Sno"), text(row, "Led_Name"), text(row, "Led_Sno")});
  });
  const DeviceNames onMachine(names, machineUserField());
  onMachine.addTo(notes);
  auto users = std::make_shared<handlink::clsUsers>();
  for (const DeviceName& agent : names)
    users->Add(agent.id, onMachine.sent(agent.owner), QStringLiteral("836"), QStringLiteral("0"));
  return users;
}

std::shared_ptr<handlink::clsAreas> branchAreas(DeviceNameNotes& notes) {
  clsAccArea areas;
  auto rows = required(areas.List(gCnnStr, 0, gBranch->BranchSno()), areas.ErrorText());
  std::vector<DeviceName> names;
  forEachRow(*rows, [&](const db::Recordset& row) {
    // An area goes without an ID text, unlike agents and parties. Its Area_Sno is the key by which
    // the second pass asks for the fitted name.
    names.push_back({whole(row, "Area_Sno"), text(row, "Area_Name"), QString()});
  });
  const DeviceNames onMachine(names, machineNameField(handlink::AreaNameWidth));
  onMachine.addTo(notes);
  auto list = std::make_shared<handlink::clsAreas>();
  forEachRow(*rows, [&](const db::Recordset& row) {
    // The index travels as 16 bits, so Area_slno has to stay between -32768 and 32767.
    list->Add(text(row, "Area_Sno"), onMachine.sent(whole(row, "Area_Sno")), static_cast<qint16>(whole(row, "Area_slno")));
  });
  return list;
}

std::shared_ptr<handlink::clsPartys> branchPartys(int areaSno, DeviceNameNotes& notes) {
  clsPartyMaster parties;
  auto rows = required(parties.Display(gCnnStr, 0, areaSno, gBranch->BranchSno()), parties.SQLError());
  std::vector<DeviceName> names;
  forEachRow(*rows, [&](const db::Recordset& row) {
    // Party_Sno is the key for looking the fitted name up again; Party_Id is the text that tells
    // two alike names apart.
    names.push_back({whole(row, "Party_Sno"), text(row, "Led_Name"), text(row, "Party_Id")});
  });
  const DeviceNames onMachine(names, machineNameField(handlink::PartyNameWidth));
  onMachine.addTo(notes);
  auto list = std::make_shared<handlink::clsPartys>();
  const QString file = gCompany->File();
  forEachRow(*rows, [&](const db::Recordset& row) {
    list->Add(text(row, "Party_Sno"), text(row, "Party_Id"), onMachine.sent(whole(row, "Party_Sno")), text(row, "Ph_Off"),
              static_cast<qint16>(whole(row, "Party_IndexPos")), text(row, "Area_Sno"), file);
  });
  return list;
}

std::shared_ptr<handlink::clsLoans> liveLoans(const HandheldSelection& selection) {
  clsLoanLedger loans;
  auto rows = required(loans.Display(gCnnStr, 0, selection.asOn, LedgerTypeEnum::eAll, EntryTypeEnum::eAll,
                                     static_cast<LoanTypeEnum>(selection.loanType), selection.gathDay,
                                     StatusEnum::eLive, selection.areaSno, 0, 0, 0, gBranch->BranchSno()),
                       loans.SQLError());
  // Sorted by the area's position, then by the party's position within it, then by loan date and
  // serial. Area_Sno stands second so that two areas sharing a position do not get their parties
  // mixed.
  rows->setSort(QStringLiteral("Area_Slno,Area_Sno,Party_IndexPos,Loan_Date,Loan_Serial"));
  auto list = std::make_shared<handlink::clsLoans>();
  forEachRow(*rows, [&](const db::Recordset& row) {
    const int type = whole(row, "Loan_Type");
    // Money received is held in two columns that count together: 300 and 100 against a total of
    // 1200 give 400 received and a balance of 800.
    const core::Money received = money(row, "Loan_RcvdAmt") + money(row, "Loan_RcptAmt");
    const core::Money total = money(row, "Loan_Total");
    const core::Money due = money(row, "Loan_DueAmt");
    const int dues = whole(row, "Loan_TotDues");
    const core::DayNumber starts = whole(row, "Loan_DueStarts");
    const core::DayNumber matures = whole(row, "Loan_DueMature");
    // A loan without a due amount has no dues to count.
    const int paid = collection::duesPaid(received, due, dues, total - received);
    // Dues fallen by the as-on date less dues paid: 10 fallen and 7 paid leave 3 pending. The
    // result is not held at 0, so 5 fallen and 7 paid give -2.
    const int pending = due.isZero() ? 0 : GetDuesFallen(selection.asOn, starts, matures, type) - paid;
    list->Add(text(row, "Loan_Sno"), text(row, "Loan_Serial"), text(row, "Party_Sno"), money(row, "Limit_Amount"),
              loanTypeLetter(type), weekdayWord(whole(row, "Loan_ColnDay")), money(row, "Loan_Amount"),
              money(row, "Loan_Interest"), money(row, "Loan_DocChg"), due, dues, paid, pending, received,
              total - received, dayValue(starts), dayValue(matures), text(row, "Status"), core::Money(),
              core::Money());
  });
  return list;
}

bool HandheldExport::sent(bool done) {
  // The link's error text is shown here, so the Send methods just pass the machine's answer
  // through and return the result.
  if (!done) clsUtility::ShowMessage(machine_.ErrorInformation(), basekit::KindInformation);
  return done;
}

bool HandheldExport::SendCompany() { return sent(machine_.ExportCompany(companyRecord())); }

// agentUsers may throw, and nothing here catches it: the exception goes to ExportData or to
// whoever called SendUsers directly. SendAreas and SendLoans behave alike. Notes from single calls
// gather in names_ until ExportData resets it.
bool HandheldExport::SendUsers() { return sent(machine_.ExportUsers(*agentUsers(names_))); }

bool HandheldExport::SendAreas() { return sent(machine_.ExportAreas(*branchAreas(names_))); }

bool HandheldExport::SendPartys(const HandheldSelection& selection) {
  std::shared_ptr<handlink::clsPartys> partys;
  // Caught here, unlike in the other Send methods: the user sees the exception's text in a box,
  // and the false result lets ExportData name the parties as the kind that failed.
  try {
    partys = branchPartys(selection.areaSno, names_);
  } catch (const std::exception& e) {
    basekit::PromptService::current().box({QString::fromStdString(e.what()), QString()});
    return false;
  }
  return sent(machine_.ExportPartys(*partys));
}

bool HandheldExport::SendLoans(const HandheldSelection& selection) {
  return sent(machine_.ExportLoans(*liveLoans(selection)));
}

bool HandheldExport::ExportData(const HandheldSelection& selection) {
  // The order of the entries is the order of sending, and the text is what the status adds when
  // that kind returns false.
  const std::pair<const char*, std::function<bool()>> kinds[] = {
      {"When transfer company..", [this] { return SendCompany(); }},
      {"When transfer Users..", [this] { return SendUsers(); }},
      {"When transfer Areas..", [this] { return SendAreas(); }},
      {"When transfer Partys..", [&] { return SendPartys(selection); }},
      {"When transfer Loans..", [&] { return SendLoans(selection); }},
  };
  // Cleared so that the notes of an earlier export do not show up in this one's status.
  names_ = {};
  try {
    for (const auto& [failure, send] : kinds) {
      // The first false ends the export; the kinds sent before it are not taken back here.
      if (!send()) {
        status_(QStringLiteral("Export is failed..") + QString::fromLatin1(failure));
        return false;
      }
    }
  } catch (const std::exception& e) {
    // An exception is logged, and its status names no kind, since the loop's entry is out of scope
    // here.
    LogError(QString::fromStdString(e.what()), ScreenName, QStringLiteral("ExportData"), true);
    status_(QStringLiteral("Export is failed.."));
    return false;
  }
  status_(QStringLiteral("Export Finished..") + names_.text());
  return true;
}

}  // namespace exchange
