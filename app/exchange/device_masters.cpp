/*
 * Fills the device's agent and loan collections from two ledger queries. Both functions gather the
 * names first, because DeviceNames can tell alike names apart only when it has the whole set, and
 * add the records afterwards with the texts it settled on. A query that gives no rows object
 * throws before anything is added.
 */
#include "device_masters.h"
#include <QDateTime>
#include "Recordset.h"
#include "basekit_error.h"
#include "clsLedger.h"
#include "clsLoanLedger.h"
#include "colAgents.h"
#include "colMasters.h"
#include "device_text.h"
#include "globals.h"
#include "loan_type_words.h"

namespace exchange {

namespace {
constexpr int AgentsGroup = 30;
const QString DevicePassword = QStringLiteral("836");
}  // namespace

// Width 0 leaves names uncut, and the null fill letter makes DeviceNames compare them without
// trimming.
DeviceField deviceFileField() { return {agentsync::freeText, 0, QChar()}; }

void addDeviceAgents(agentsync::colAgents& agents, DeviceNameNotes& notes) {
  clsLedger ledger;
  auto rows = ledger.PickList(gCnnStr, AgentsGroup, 0, 0, false, true);
  if (!rows) throw basekit::Error(ledger.ErrorText());
  std::vector<DeviceName> names;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    const int code = rows->Fields(QStringLiteral("Led_Sno")).toInt();
    // The ledger number doubles as the ID, so agent 12 goes with "12" after the name when that
    // name is alike with another's.
    names.push_back({code, rows->Fields(QStringLiteral("Led_Name")).toText(), QString::number(code)});
  }
  const DeviceNames onDevice(names, deviceFileField());
  onDevice.addTo(notes);
  for (const DeviceName& agent : names)
    agents.Add(onDevice.sent(agent.owner), QString::number(agent.owner), DevicePassword);
}

int addDeviceLoans(agentsync::colMasters& masters, const DeviceLoanSelection& selection, QDate today,
                   const std::function<void(int)>& each, DeviceNameNotes& notes) {
  clsLoanLedger ledger;
  auto rows = ledger.Display(gCnnStr, 0, selection.asOn, LedgerTypeEnum::eAll, EntryTypeEnum::eAll,
                             static_cast<LoanTypeEnum>(selection.loanType), selection.gathDay, StatusEnum::eLive,
                             selection.areaSno, 0, 0, 0, selection.branchSno);
  if (!rows) throw basekit::Error(ledger.SQLError());
  rows->setSort(QStringLiteral("Area_Slno,Area_Sno,Party_IndexPos,Loan_Date,Loan_Serial"));
  const auto text = [&](const char* name) { return rows->Fields(QLatin1String(name)).toText(); };
  const auto money = [&](const char* name) { return rows->Fields(QLatin1String(name)).toMoney(); };
  const auto party = [&] { return rows->Fields(QStringLiteral("Party_Sno")).toInt(); };
  std::vector<DeviceName> parties;
  // A party with three loans comes up three times here; DeviceNames keeps the first entry of each
  // owner, so a party is not taken as alike with itself.
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) parties.push_back({party(), text("Led_Name"), text("Party_ID")});
  const DeviceNames onDevice(parties, deviceFileField());
  onDevice.addTo(notes);
  const QDateTime lastCollection(today, QTime(0, 0), Qt::UTC);
  int count = 0;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    // The balance sent is the total less both receipt amounts: 1000 with 300 and 200 received goes
    // as 500.
    const core::Money total = money("Loan_Total");
    masters.Add(LoanTypeName(rows->Fields(QStringLiteral("Loan_Type")).toInt()), text("Loan_Serial"),
                onDevice.sent(party()), text("Led_Add1"), text("Led_Add2"), QString(),
                total - (money("Loan_RcptAmt") + money("Loan_RcvdAmt")), total, money("Loan_DueAmt"), lastCollection, 1);
    ++count;
    if (each) each(count);
  }
  return count;
}

}  // namespace exchange
