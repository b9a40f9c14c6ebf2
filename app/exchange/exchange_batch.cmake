# The second hand-held model: its screen, the receipt import and the export to the machine.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/batch_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/batch_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanImpExpMachine1.cpp
)
target_link_libraries(gathapp PUBLIC batchlink)

zavcol_add_test(batch_screen_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/BatchExportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BatchImportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BatchScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/batch_fixture.cpp
  LIBS exchangefixture batchlink_testsim gathapp companybook testsupport Qt6::Test)
