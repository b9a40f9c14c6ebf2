# Collection lists and pending dues: the collection list, the pending dues report with its
# export file, the printed collection sheet, and the builders under them.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/report_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_order.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collection_list_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pending_dues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collection_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_pick_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_drill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_list_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanCollectionList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanPendingReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanCollectionPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/openers.cpp
)
target_include_directories(gathapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})

zavcol_add_test(collection_list_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/report_rows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CollectionListGridTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PendingDuesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ReportOrderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CollectionSheetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ReportScreensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../loans/tests/masters_fixture.cpp
    ${CMAKE_SOURCE_DIR}/platform/basekit/print/tests/print_test_helpers.cpp
  LIBS gathapp duestat_fixture companybook testsupport Qt6::Test)
target_include_directories(collection_list_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests
  ${CMAKE_CURRENT_LIST_DIR}/../loans/tests ${CMAKE_SOURCE_DIR}/platform/basekit/print/tests)
