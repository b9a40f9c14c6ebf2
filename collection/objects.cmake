# The loan business objects: parties, groups, loans with their payment vouchers, loan
# settings and receipts with their lines and receipt vouchers.
target_sources(Collection PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clsLoanBranchSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsPartyMaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_payment_voucher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsLoanLedger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsReceiptDetail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsReceiptDetails.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_lines_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_voucher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsLoanReceipt.cpp
)

zavcol_add_test(loanobject_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/loan_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/loan_book.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/loan_object_book.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/clsGroupMasterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/clsPartyMasterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/clsLoanSetupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/clsLoanLedgerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/clsReceiptDetailsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/clsLoanReceiptTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoanObjectListColumnsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoanCallTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ConcurrentDesksTest.cpp
  LIBS Collection ledgerkit testsupport)
target_compile_definitions(loanobject_tests PRIVATE
  COLLECTION_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}/tests")
