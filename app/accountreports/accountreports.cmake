# Account books and outstanding: the day book, the ledger voucher list and its daily and monthly
# summaries, the bill-wise and group outstanding, and the report frame they share.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/report_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/day_book_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ledger_daily_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ledger_monthly_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ledger_voucher_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outstanding_ledger_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outstanding_group_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/account_report_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/summary_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAccDayBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLedgerDaily.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLedgerVoucher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLedgerMonthly.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmOutStandingLedger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmOutStandingGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_openers.cpp
)
target_include_directories(gathapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})

# The row builders on recordsets made in memory.
zavcol_add_test(account_books_rows_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/recordset_rows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DayBookRowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LedgerSummaryRowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LedgerVoucherRowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/OutstandingRowsTest.cpp
  LIBS gathapp testsupport)

# The screens on the fixture book posted into a full company database.
zavcol_add_test(account_books_screen_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/books_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BookCrossCheckTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DayBookScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/FiguresFitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LedgerBooksScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/OutstandingScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ReportWiringTest.cpp
  LIBS gathapp companybook ledgerkit_testbook testsupport Qt6::Test)
target_include_directories(account_books_screen_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests)

# A desk on a primary and its streaming standby started by the test itself: reports from the
# standby, and a failover.
zavcol_add_test(standby_desk_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/books_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StandbyDeskTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BranchDeskTest.cpp
  LIBS gathapp companybook ledgerkit_testbook testsupport Qt6::Test)
target_include_directories(standby_desk_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests)
