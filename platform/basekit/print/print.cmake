# Printing: grid prints, character-layout page prints, the drawing surface and the print sink.
target_include_directories(basekit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/print)
