# The loan masters: the loan helpers, branches, loan settings and the party photo window.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/party_photo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_screen_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modColFunction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/branch_entry_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmBranch_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmBranch_Dis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_setup_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmShowPhoto.cpp
)
target_include_directories(gathapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})

zavcol_add_test(loan_masters_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PartyPhotoPathTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ColFunctionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BranchScreensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoanSetupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BranchPopupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ShowPhotoTest.cpp
  LIBS gathapp testsupport Qt6::Test)
