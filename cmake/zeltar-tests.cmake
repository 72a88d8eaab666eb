# Test executables: one per subsystem and kind, each a single ctest entry
# (under wine each start costs a second or more, so cases share one process).

if(WIN32)
  add_test(NAME wine_prefix COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-prefix
           ${ZELTAR_WINE_LOADER} ${ZELTAR_WINEPREFIX} ${ZELTAR_ARCH})
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine)
endif()

# Real-time bounds stretch by ZELTAR_TIME_SCALE: the machine's load, which the
# test command measures and sets as ZELTAR_LOAD_SCALE, times 3 where the tree
# runs emulated. Tests read it from their environment (testing/real_time.h,
# the scripts' ZELTAR_SCRIPT_TIMEOUT_SCALE), and ctest's timeouts stretch alike.
set(ZELTAR_LOAD_SCALE 1 CACHE STRING "Real-time bounds' stretch for the machine's load (1 to 20)")
set(ZELTAR_TIME_SCALE ${ZELTAR_LOAD_SCALE})
if(ZELTAR_WINE_EMULATOR)
  math(EXPR ZELTAR_TIME_SCALE "${ZELTAR_TIME_SCALE} * 3")
endif()
if(ZELTAR_TIME_SCALE GREATER 20)
  set(ZELTAR_TIME_SCALE 20)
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
  math(EXPR seconds "600 * ${ZELTAR_TIME_SCALE}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${seconds} ENVIRONMENT "ZELTAR_TIME_SCALE=${ZELTAR_TIME_SCALE}")
  if(WIN32)
    # Each keeps a core busy: with ctest's --resource-spec-file, no more run
    # at once than the resource file has slots, however many scripts wait beside them.
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_GROUPS "cpus:1")
  endif()
endfunction()
