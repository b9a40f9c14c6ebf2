# The loan business objects: parties, groups, loans with their payment vouchers, loan
# settings and receipts with their lines and receipt vouchers.
target_sources(Collection PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/loan_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsLoanBranchSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsPartyMaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loan_payment_voucher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsLoanLedger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsReceiptDetail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsReceiptDetails.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_lines_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receipt_voucher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsLoanReceipt.cpp
)
