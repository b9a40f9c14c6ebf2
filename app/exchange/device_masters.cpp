#include "device_masters.h"
#include <algorithm>
#include <QDateTime>
#include "Recordset.h"
#include "basekit_error.h"
#include "clsLedger.h"
#include "clsLoanLedger.h"
#include "colAgents.h"
#include "colMasters.h"
#include "globals.h"
#include "loan_type_words.h"
#include "windows1252.h"

namespace exchange {

namespace {
constexpr int AgentsGroup = 30;
const QString DevicePassword = QStringLiteral("836");
}  // namespace

void addDeviceAgents(agentsync::colAgents& agents) {
  clsLedger ledger;
  auto rows = ledger.PickList(gCnnStr, AgentsGroup, 0, 0, false, true);
  if (!rows) throw basekit::Error(ledger.ErrorText());
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
    agents.Add(rows->Fields(QStringLiteral("Led_Name")).toText(),
               QString::number(rows->Fields(QStringLiteral("Led_Sno")).toInt()), DevicePassword);
}

int addDeviceLoans(agentsync::colMasters& masters, const DeviceLoanSelection& selection, QDate today,
                   const std::function<void(int)>& each) {
  clsLoanLedger ledger;
  auto rows = ledger.Display(gCnnStr, 0, selection.asOn, LedgerTypeEnum::eAll, EntryTypeEnum::eAll,
                             static_cast<LoanTypeEnum>(selection.loanType), selection.gathDay, StatusEnum::eLive,
                             selection.areaSno, 0, 0, 0, selection.branchSno);
  if (!rows) throw basekit::Error(ledger.SQLError());
  rows->setSort(QStringLiteral("Area_Slno,Area_Sno,Party_IndexPos,Loan_Date,Loan_Serial"));
  const QDateTime lastCollection(today, QTime(0, 0), Qt::UTC);
  const auto text = [&](const char* name) { return rows->Fields(QLatin1String(name)).toText(); };
  const auto money = [&](const char* name) { return rows->Fields(QLatin1String(name)).toMoney(); };
  int count = 0;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    const core::Money total = money("Loan_Total");
    masters.Add(LoanTypeName(rows->Fields(QStringLiteral("Loan_Type")).toInt()), text("Loan_Serial"), text("Led_Name"),
                text("Led_Add1"), text("Led_Add2"), QString(), total - (money("Loan_RcptAmt") + money("Loan_RcvdAmt")),
                total, money("Loan_DueAmt"), lastCollection, 1);
    ++count;
    if (each) each(count);
  }
  return count;
}

int transliteratedNames(const agentsync::colAgents& agents) {
  return int(std::count_if(agents.begin(), agents.end(),
                           [](const auto& agent) { return basekit::needsTransliteration(agent->AgentName()); }));
}

int transliteratedNames(const agentsync::colMasters& masters) {
  return int(std::count_if(masters.begin(), masters.end(),
                           [](const auto& master) { return basekit::needsTransliteration(master->CreditorName()); }));
}

}  // namespace exchange
