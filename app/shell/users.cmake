# Users and security types: user entry and register, security type entry with its rights tree
# and register, and the branch allocation popup.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rights_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_activation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_entry_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_delete_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmBranch_Pick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmSecurityType_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmSecurityType_Dis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmUser_Cre.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmUser_Dis.cpp
)

# Screens on a company database that carries the general part with its default rows.
set(shellusers_schema_tests ${CMAKE_CURRENT_LIST_DIR}/../schema/tests)
zavcol_add_test(shellusers_tests
  SOURCES
    ${shellusers_schema_tests}/GeneralSchemaDatabase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RightsTreeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SecurityTypeScreensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/UserScreensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BranchPickTest.cpp
  LIBS gathapp testsupport ThumbcapSimulator Qt6::Test)
target_include_directories(shellusers_tests PRIVATE ${shellusers_schema_tests} ${shellusers_schema_tests}/.. ${CMAKE_CURRENT_LIST_DIR}/tests)
qt_add_resources(shellusers_tests "shellusers_test_sql"
  PREFIX /schematest
  BASE ${shellusers_schema_tests}
  FILES ${shellusers_schema_tests}/neighbour_tables.sql)
