# Loan enquiry and analysis: the loan summary, the party history, the business status, the loan
# analysis, the closed loans and the party analysis, with the openers every loan list calls.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/enquiry_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_summary_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/party_history_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/business_statement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_analysis_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/closed_loan_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/party_analysis_terms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enquiry_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanSummary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanPartyHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanBusinessStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanAnalysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanClosedList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmPartyAnalysis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enquiry_windows.cpp
)
target_include_directories(gathapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})

zavcol_add_test(enquiry_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/enquiry_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EnquiryRowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoanSummaryScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PartyHistoryScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BusinessStatusScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoanAnalysisScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ClosedListScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PartyAnalysisScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EnquiryMenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LargestAmountsTest.cpp
  LIBS gathapp duestat_fixture testsupport Qt6::Test)
