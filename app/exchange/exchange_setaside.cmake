# The lines every road set aside, listed by day with their reasons, and loaded again once their
# cause is mended ("Set Aside Lines" under Import Export).
target_sources(gathapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/set_aside_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmSetAside.cpp
)
