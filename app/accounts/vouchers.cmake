# Vouchers: voucher entry with its bill-by-bill break-up, voucher printing, the print range
# prompt and the voucher register.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cell_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voucher_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voucher_numbering.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voucher_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voucher_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bill_breakup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voucher_register_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmBillBreak.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsVchPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voucher_printing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAccVoucher_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voucher_entry_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voucher_entry_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voucher_openers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmPrintVoucher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAccVoucher_Dis.cpp
)
target_include_directories(gathapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})

zavcol_add_test(voucher_tests
  SOURCES
    ${CMAKE_SOURCE_DIR}/app/loans/tests/masters_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/voucher_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VoucherRulesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BillBreakupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VoucherEntryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VoucherRegisterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VoucherPrintTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LastEntryDateTest.cpp
  LIBS gathapp companybook testsupport Qt6::Test
  # On the desk too: the register after its own alteration.
  ROAD "VoucherRegister.AVoucherAlteredFromTheRegisterShowsItsNewAmountsThere")
target_include_directories(voucher_tests PRIVATE ${CMAKE_SOURCE_DIR}/app/loans/tests)
