# Printing: grid prints, character-layout page prints, the drawing surface, the print sink and
# the preview windows.
target_include_directories(basekit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/print)
target_sources(basekit PRIVATE
  print/print_document.cpp
  print/text_metrics.cpp
  print/print_paper.cpp
  print/print_sink.cpp
  print/DrawingSurface.cpp
  print/print_primitives.cpp
  print/clsPagePrint.cpp
  print/grid_print_layout.cpp
  print/clsGridPrint.cpp
  print/screen_window.cpp
  print/PreviewPane.cpp
  print/GridPrintPreview.cpp
)

zavcol_add_test(basekit_print_tests
  SOURCES
    print/tests/print_test_helpers.cpp
    print/tests/DrawingSurfaceTest.cpp
    print/tests/PagePrintTest.cpp
    print/tests/GridPrintTest.cpp
  LIBS basekit Qt6::Test)
