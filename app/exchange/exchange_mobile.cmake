# The mobile application export ("ZavCol.xml"), the live loans export ("LiveLoans.xml") and the
# "Load Mobile Data" dialog; the file writers are plain classes under the screens.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/xml_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mobile_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_loans_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanImpExpMobile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanExport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoadMobileData.cpp
)
target_include_directories(gathapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})

zavcol_add_test(exchange_export_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/export_book.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/MobileExportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LiveLoansExportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/XmlBytesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ExportScreensTest.cpp
  LIBS exchangefixture gathapp companybook testsupport Qt6::Test)
target_compile_definitions(exchange_export_tests PRIVATE
  EXCHANGE_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/golden")
