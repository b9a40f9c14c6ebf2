# The export of the accounts masters and a period's vouchers to the accounting package's import
# files, through Bookbridge.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tally_handover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmExportTally.cpp
)
target_link_libraries(gathapp PUBLIC bookbridge)

# The hand-over on recordsets made in memory.
zavcol_add_test(tally_handover_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/TallyHandoverTest.cpp
  LIBS gathapp testsupport)

# The screen on the fixture book posted into a full company database, its files read back.
zavcol_add_test(tally_export_screen_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/books_fixture.cpp
    ${PROJECT_SOURCE_DIR}/platform/bookbridge/tests/tally_file_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TallyExportScreenTest.cpp
  LIBS gathapp companybook ledgerkit_testbook testsupport Qt6::Test Qt6::Xml)
target_include_directories(tally_export_screen_tests PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/loans/tests ${PROJECT_SOURCE_DIR}/platform/bookbridge/tests)
