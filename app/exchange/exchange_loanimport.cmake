# Loan import: the pending loans of another company of the register copied in as opening loans.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/loan_import.cpp
)
target_include_directories(gathapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})

# Between two company databases on the test server.
zavcol_add_test(loan_import_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/loan_import_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoanImportTest.cpp
  LIBS gathapp companybook testsupport Qt6::Test)
target_include_directories(loan_import_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests
                                                     ${CMAKE_CURRENT_LIST_DIR}/tests)
