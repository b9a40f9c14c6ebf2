# Loan import: the pending loans of another company of the register copied in as opening loans.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/loan_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanImport.cpp
)

# Between two company databases on the test server.
zavcol_add_test(loan_import_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/loan_import_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoanImportTest.cpp
  LIBS exchangefixture gathapp companybook testsupport Qt6::Test)

# The screen on the screen fixture's register, with last year's company beside the open one.
zavcol_add_test(loan_import_screen_tests OWN_SERVER
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/LoanImportScreenTest.cpp
  LIBS gathapp appfixture companybook testsupport Qt6::Test)
