# The trial balance: the whole book, a group's summary, the cash and bank books.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/trial_balance_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmTrialBalance.cpp
)

# The rows and totals on recordsets made in memory.
zavcol_add_test(trial_balance_rows_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/recordset_rows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TrialBalanceRowsTest.cpp
  LIBS gathapp testsupport)

# The screen, its wiring and the cross-checks on the fixture book in a full company database.
zavcol_add_test(trial_balance_screen_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/books_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TrialBalanceScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TrialBalanceCrossCheckTest.cpp
  LIBS gathapp companybook ledgerkit_testbook testsupport Qt6::Test)
target_include_directories(trial_balance_screen_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests)
