# General settings, backup and restore of company databases, and the service window.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/backup_set.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backup_archive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backup_progress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folder_row.cpp
  ${CMAKE_CURRENT_LIST_DIR}/company_backup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/company_restore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_statement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/failure_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmBackup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmRestore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gen_setup_words.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmGenSetup.cpp
)
# The packed archive is read back through libzip itself before loose files are deleted.
target_link_libraries(gathapp PRIVATE PkgConfig::LIBZIP)

zavcol_add_test(backup_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/company_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/backup_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BackupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RestoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ServiceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/GenSetupScreenTest.cpp
  LIBS gathapp appfixture testsupport)
target_include_directories(backup_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests)
