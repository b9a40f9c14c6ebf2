# The accounts masters: ledgers, ledger groups, voucher series, the accounts options and book
# view, the accounts routines other screens call, and the bank reconciliation.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/acc_amount_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modAccFunction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/acc_name_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ledger_group_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAccLedGrp_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ledger_entry_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAccLedger_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ledger_list_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAccLedger_Dis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAccLedGrp_Dis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAccountsType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAccSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vch_series_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmVchSeries_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmVchSeries_Dis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bank_rec_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAccBankRecEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAccBankRecReport.cpp
)
target_include_directories(gathapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})

zavcol_add_test(accounts_masters_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/accounts_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/AccFunctionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LedgerEntryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LedgerGroupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LedgerListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/AccSetupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VchSeriesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BankRecTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ReconcileMenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RegisterPrintTest.cpp
  LIBS gathapp testsupport Qt6::Test)
target_include_directories(accounts_masters_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests)
