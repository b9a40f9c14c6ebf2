# The company register and the lifecycle of company databases: the register database, the
# company record, the build and upgrade of company databases, and the company screens.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/build_failure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/company_connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsMainDataBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsCurDataBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/company_build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/company_upgrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match_key_upgrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/password_upgrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/invalid_col_vouchers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsGenCompany.cpp
  ${CMAKE_CURRENT_LIST_DIR}/company_register_calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/company_numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/company_validation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shared_keys_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/finer_amounts_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paisa_settlement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/financial_year.cpp
  ${CMAKE_CURRENT_LIST_DIR}/period_change.cpp
  ${CMAKE_CURRENT_LIST_DIR}/latest_entry_day.cpp
  ${CMAKE_CURRENT_LIST_DIR}/company_opening.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmCompany_Sel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmCompany_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmChangePeriod.cpp
)
target_include_directories(gathapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(gathapp PUBLIC basekit ledgerkit Collection)

file(GLOB company_sql CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sql/register/*.sql)
qt_add_resources(gathapp "company_sql"
  PREFIX /company
  BASE ${CMAKE_CURRENT_LIST_DIR}/sql
  FILES ${company_sql})

zavcol_add_test(company_tests OWN_SERVER
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/company_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RegisterDatabaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CompanyLifecycleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/OpeningAndPeriodTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CompanyScreensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/UpgradeByVersionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/MatchKeysTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/InvalidColVoucherTest.cpp
  LIBS gathapp appfixture testsupport
  # On the desk too: Company > Select, and Change Period typed with the trial balance open.
  ROAD "CompanyScreens.SelectionListsVisibleCompaniesAndCtrlF10TheHiddenOnes:CompanyScreens.ChangeOfPeriodByKeysMovesTheOpenTrialBalanceToTheNewYear")
target_include_directories(company_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests)
