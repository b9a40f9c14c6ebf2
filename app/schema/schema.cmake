# The general part of every company database: its builder, the settings record and the SQL
# texts the builder sends (held as resources under :/genschema/).
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clsGenTableCreate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clsGenSetup.cpp
)
target_link_libraries(gathapp PUBLIC basekit)

file(GLOB_RECURSE genschema_sql CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sql/*.sql)
qt_add_resources(gathapp "genschema_sql"
  PREFIX /genschema
  BASE ${CMAKE_CURRENT_LIST_DIR}/sql
  FILES ${genschema_sql})

zavcol_add_test(schema_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/GeneralSchemaDatabase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/GenTableCreateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/GeneralFunctionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BranchProceduresTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SecurityTypeProceduresTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/UserProceduresTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CompanyAndSetupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DefaultRowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BasekitClassesTest.cpp
  LIBS gathapp)
target_include_directories(schema_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
qt_add_resources(schema_tests "schema_test_sql"
  PREFIX /schematest
  BASE ${CMAKE_CURRENT_LIST_DIR}/tests
  FILES ${CMAKE_CURRENT_LIST_DIR}/tests/neighbour_tables.sql)
