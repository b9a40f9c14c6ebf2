# The exchange screens' shared core: the selection frame, the small helpers and the receipt
# import the USB device and the hand-held machines share; and the USB device screen.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/exchange_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selection_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_question.cpp
  ${CMAKE_CURRENT_LIST_DIR}/import_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rejects_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/set_aside_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/not_stored.cpp
  ${CMAKE_CURRENT_LIST_DIR}/day_file_rejects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_collections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/import_summary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_receipts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_masters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLoanImpExpMachine2.cpp
)
target_include_directories(gathapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(gathapp PUBLIC Agentsync)

# The fixture the exchange tests share: the loan issue company with a receipt series at hand.
add_library(exchangefixture STATIC
  ${CMAKE_CURRENT_LIST_DIR}/../loans/tests/masters_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../loans/tests/loan_issue_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/exchange_fixture.cpp
)
target_include_directories(exchangefixture PUBLIC ${CMAKE_CURRENT_LIST_DIR}/tests ${CMAKE_CURRENT_LIST_DIR}/../loans/tests)
target_link_libraries(exchangefixture PUBLIC gathapp companybook testsupport_main Qt6::Test)

zavcol_add_test(exchange_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ExchangeHelpersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DeviceNamesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ImportSummaryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoanLookupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ReceiptImportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RejectsFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SetAsideRoadsTest.cpp
  LIBS exchangefixture gathapp companybook testsupport Qt6::Test)

zavcol_add_test(usb_device_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/usb_device_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/UsbDeviceScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SetAsideScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DayFileFuzzTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SelectionFrameTest.cpp
  LIBS exchangefixture fieldpad_device gathapp companybook testsupport Qt6::Test)
