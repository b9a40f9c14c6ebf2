# The hand-held machine screen: the start process over the machine link, the machine's loans
# and receipts taken into the books in one transaction, the masters sent to it, and the listing
# of its contents.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/handheld_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handheld_listing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handheld_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/machine_loans.cpp
  ${CMAKE_CURRENT_LIST_DIR}/machine_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanImpExpMachine.cpp
)
target_link_libraries(gathapp PUBLIC Handlink)

zavcol_add_test(handheld_screen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/handheld_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/HandheldListingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/HandheldExportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/MachineLoansTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/MachineImportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/HandheldScreenTest.cpp
    ${CMAKE_SOURCE_DIR}/handlink/tests/link_fixture.cpp
  LIBS exchangefixture gathapp companybook handheld_machine testsupport Qt6::Test)
target_include_directories(handheld_screen_tests PRIVATE ${CMAKE_SOURCE_DIR}/handlink/tests)
target_compile_definitions(handheld_screen_tests PRIVATE
  HANDHELD_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/golden")
