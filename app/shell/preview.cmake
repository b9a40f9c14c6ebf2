# The print preview window the voucher and collection sheet routines draw on.
target_sources(gathapp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/frmPrintPreview.cpp)
target_link_libraries(gathapp PUBLIC basekit vorncontrols Qt6::PrintSupport)

# Built from the window's own source, so the test does not wait on the rest of the program.
zavcol_add_test(preview_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/PrintPreviewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmPrintPreview.cpp
  LIBS basekit vorncontrols Qt6::Test)
target_include_directories(preview_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
