# The application shell: shared globals and helpers, main window, start-up, server settings,
# menus and their rights, the command dispatcher, login and the branch choice.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/globals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busy_pointer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_branch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_layer_hooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_rows_mark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/working_period.cpp
  ${CMAKE_CURRENT_LIST_DIR}/period_span.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listed_row_versions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_number.cpp
  ${CMAKE_CURRENT_LIST_DIR}/column_lengths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_date_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/later_screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_choice_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAlter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MdiMen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_dispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_settings_apply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmServerName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmSplash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/login_throttle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/login_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/branch_setup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/branch_box_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmBranch_Sel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmBranch_Sel1.cpp
)
target_include_directories(gathapp PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(gathapp PUBLIC basekit vorncontrols ledgerkit Collection)

zavcol_add_test(shell_tests OWN_SERVER
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/HelpersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PeriodSpanTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/MenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DispatcherTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ServerSettingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/OfficeServerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/OfficeStandbyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/MainWindowTest.cpp
  LIBS gathapp testsupport Qt6::Test
  # On the desk too: the office server typed into the server dialog.
  ROAD "OfficeServer.*")

# Start-up, login and the commands against the test server's register and company databases,
# on the company tests' fixture and its lock on the register.
zavcol_add_test(shell_company_tests OWN_SERVER
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../company/tests/company_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/shell_company_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StartupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StartupLinkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/NewcomerRoadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LoginTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CommandScreensTest.cpp
  LIBS gathapp appfixture testsupport Qt6::Test
  ROAD "NewcomerRoad.*")
target_include_directories(shell_company_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../company/tests)
