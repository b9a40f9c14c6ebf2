# The loan masters: the loan helpers, branches, loan settings, the party photo window, areas,
# borrower groups, parties and their collection order.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/party_photo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_screen_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/order_option_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modColFunction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/branch_entry_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmBranch_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmBranch_Dis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_setup_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmShowPhoto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/area_entry_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmArea_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmArea_Dis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group_entry_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmGroup_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmGroup_Dis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/party_entry_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmParty_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmParty_Dis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/party_order_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanAreaIndex.cpp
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
    ${CMAKE_CURRENT_LIST_DIR}/tests/AreaScreensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/GroupScreensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/test_parties.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PartyEntryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PartyListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ListLinkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RegisterDeleteVersionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RecordChoiceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PartyOrderTest.cpp
  LIBS gathapp testsupport PhotocapSimulator Qt6::Test
  # On the desk too: a Tamil letter typed past the name's limit.
  ROAD "PartyEntry.ALetterTypedPastTheNamesLimitGoesWholeAndTheNextEnterStillMovesOn")
