# Loan issue: the due schedule's screens, loan entry and alteration, the loan register and the
# party loan picker.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/loan_type_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_pick_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_entry_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_series.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanPayment_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_issue_openers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/period_register.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_register_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanPayment_Dis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmPartyLoanList.cpp
)

zavcol_add_test(loan_issue_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/loan_issue_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoanEntryRulesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoanEntryScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoanRegisterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PartyLoanPickerTest.cpp
  LIBS gathapp companybook testsupport Qt6::Test)
