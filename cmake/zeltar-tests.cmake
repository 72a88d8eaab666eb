# Test executables: one per subsystem and kind, each a single ctest entry
# (under wine each start costs a second or more, so cases share one process).

if(WIN32)
  add_test(NAME wine_prefix COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-prefix
           ${ZELTAR_WINE_LOADER} ${ZELTAR_WINEPREFIX} ${ZELTAR_ARCH})
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine)
endif()

# zeltar_add_test(name SOURCES ... LIBS ...): a GoogleTest executable run by ctest
# from its own folder's build directory (under wine for Windows), judged by
# gtest-judge from its own report of the tests it ran and passed.
function(zeltar_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  add_test(NAME ${name}
           COMMAND ${CMAKE_SOURCE_DIR}/cmake/gtest-judge ${CMAKE_CROSSCOMPILING_EMULATOR}
                   $<TARGET_FILE:${name}> --gtest_color=no
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(WIN32)
    # Each keeps a core busy: with ctest's --resource-spec-file, no more run
    # at once than the resource file has slots, however many scripts wait beside them.
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600 RESOURCE_GROUPS "cpus:1")
  else()
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  endif()
endfunction()
