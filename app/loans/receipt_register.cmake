# The receipt register: the collection receipts of a period, opened for alteration, printed
# and deleted.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanReceipt_Dis.cpp
)

zavcol_add_test(receipt_register_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/loan_issue_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ReceiptRegisterTest.cpp
  LIBS gathapp companybook testsupport Qt6::Test)
