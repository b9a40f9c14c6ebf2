# The loan business objects: parties, groups, loans with their payment vouchers, loan
# settings and receipts with their lines and receipt vouchers.
target_sources(Collection PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/loan_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsLoanBranchSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsPartyMaster.cpp
)
