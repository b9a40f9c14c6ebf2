# Collection receipts: receipt entry, its rows and the mobile collection file.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/receipt_cells.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listed_loan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mobile_collection_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_entry_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_entry_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_entry_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_entry_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_entry_mobile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_entry_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanReceipt_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_receipt_openers.cpp
)

zavcol_add_test(loan_receipt_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/loan_issue_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ReceiptRowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/MobileCollectionFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ReceiptEntryScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ReceiptLinkTest.cpp
  LIBS gathapp companybook testsupport Qt6::Test
  # On the desk too: the open loan list showing another desk's loan, and a mobile file loaded with
  # its summary box.
  ROAD "ReceiptEntryScreen.TheOpenLoanListShowsALoanAnotherDeskStoredMeanwhile:ReceiptEntryScreen.AMobileFileIsStoredOnceWhetherItGrowsOrComesBackTheNextDay")
