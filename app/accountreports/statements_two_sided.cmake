# The two-sided statements: the profit and loss statement and the balance sheet, on one layout
# built without widgets.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/two_sided_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profit_loss_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/balance_sheet_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statement_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmProfitLoss.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmBalanceSheet.cpp
)

# The layouts on recordsets made in memory.
zavcol_add_test(statements_layout_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/statement_rows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ProfitLossLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BalanceSheetLayoutTest.cpp
  LIBS gathapp testsupport)

# The screens and the cross-checks on the fixture book posted into a full company database.
zavcol_add_test(statements_screen_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/books_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StatementCrossCheckTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StatementScreenTest.cpp
  LIBS gathapp companybook ledgerkit_testbook testsupport Qt6::Test)
target_include_directories(statements_screen_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests)
