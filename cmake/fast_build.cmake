# Build speed, applied to the targets the folders made (included last by the top CMakeLists, so
# no folder's list needs to know): a faster linker, precompiled headers and unity builds.

# Linking the test programs against the big static libraries is a large share of a build;
# lld links them several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" ZAVCOL_HAS_LLD)
if(ZAVCOL_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Two precompiled headers, each compiled once by a target of its own and reused by the others:
# one for the program's targets, one for the test programs (the first plus GoogleTest). GCC
# takes a precompiled header only where the macros it was made with are defined alike, so the
# two makers define no more than every user does: no QT_<module>_LIB, only the build type's
# QT_NO_DEBUG, which every target using Qt has. Any mismatch shows as an -Winvalid-pch warning.
option(ZAVCOL_PRECOMPILE "Compile common headers once per build (precompiled headers)" ON)
set(_zavcol_pch_dir ${CMAKE_CURRENT_LIST_DIR})

function(_zavcol_pch_maker name header)
  add_library(${name} STATIC ${_zavcol_pch_dir}/precompiled_maker.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_include_directories(${name} SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Core,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Platform,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
  target_compile_options(${name} PRIVATE -fPIC)
  target_precompile_headers(${name} PRIVATE ${_zavcol_pch_dir}/${header})
endfunction()

# Whether a library passes item on to what links it (its interface, not what it links only).
function(_zavcol_passes_on library item out)
  get_property(seen GLOBAL PROPERTY _ZAVCOL_PASSES_${library}_${item} SET)
  if(seen)
    get_property(answer GLOBAL PROPERTY _ZAVCOL_PASSES_${library}_${item})
    set(${out} ${answer} PARENT_SCOPE)
    return()
  endif()
  set(answer OFF)
  get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
  foreach(linked IN LISTS interface)
    if(linked STREQUAL item)
      set(answer ON)
      break()
    endif()
    if(TARGET ${linked})
      _zavcol_passes_on(${linked} ${item} passed)
      if(passed)
        set(answer ON)
        break()
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY _ZAVCOL_PASSES_${library}_${item} ${answer})
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

# Whether target compiles with item's settings: linked itself, or passed on by what it links.
function(_zavcol_compiles_with target item out)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  foreach(linked IN LISTS libraries)
    if(linked STREQUAL item)
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${linked})
      _zavcol_passes_on(${linked} ${item} passed)
      if(passed)
        set(${out} ON PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# The targets made in a folder and the folders below it.
function(zavcol_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zavcol_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The test programs are compiled a few sources at a time (unity build): their sources share
# most of their headers and template instances, which a batch then compiles once (half the
# compile time of the tests). So a name at file scope in a test source, in an anonymous
# namespace too, must not repeat one of another source of the same test program.
set(ZAVCOL_TEST_UNITY_BATCH 4 CACHE STRING "Test sources compiled together (0: the unity build off)")

# Test programs whose sources still repeat names at file scope: compiled a source at a time.
set(_zavcol_tests_apart accounts_masters_tests voucher_tests account_books_rows_tests statements_layout_tests
    trial_balance_screen_tests)

function(zavcol_speed_up_targets)
  get_property(tests GLOBAL PROPERTY ZAVCOL_TEST_TARGETS)
  if(ZAVCOL_TEST_UNITY_BATCH GREATER 0)
    set(batched ${tests})
    list(REMOVE_ITEM batched ${_zavcol_tests_apart})
    set_target_properties(${batched} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZAVCOL_TEST_UNITY_BATCH})
    # A test's fixture in an anonymous namespace is the file's own; included into a batch, GCC
    # takes the source for a header and warns of it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      foreach(test IN LISTS batched)
        target_compile_options(${test} PRIVATE -Wno-subobject-linkage)
      endforeach()
    endif()
  endif()
  if(NOT ZAVCOL_PRECOMPILE)
    return()
  endif()
  _zavcol_pch_maker(zavcol_pch_common precompiled_common.h)
  _zavcol_pch_maker(zavcol_pch_tests precompiled_tests.h)
  target_link_libraries(zavcol_pch_tests PRIVATE GTest::gtest GTest::gmock)

  zavcol_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR target MATCHES "^zavcol_pch_")
      continue()
    endif()
    _zavcol_compiles_with(${target} Qt6::Core uses_qt)
    # GLib's headers (libfprint's) name a field `signals`, Qt's keyword, and come with -pthread.
    _zavcol_compiles_with(${target} PkgConfig::GLIB uses_glib)
    _zavcol_compiles_with(${target} PkgConfig::LIBFPRINT uses_fprint)
    if(NOT uses_qt OR uses_glib OR uses_fprint)
      continue()
    endif()
    if(target IN_LIST tests)
      target_precompile_headers(${target} REUSE_FROM zavcol_pch_tests)
    else()
      target_precompile_headers(${target} REUSE_FROM zavcol_pch_common)
    endif()
  endforeach()
endfunction()
