# The application shell: shared globals and helpers, main window, start-up, server settings,
# menus and their rights, the command dispatcher, login, users and security types.
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/globals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busy_pointer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmLogin.cpp
)
target_link_libraries(gathapp PUBLIC basekit vorncontrols)
