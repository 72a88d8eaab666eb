# The i686 tests' wine loader. Where this machine runs 32-bit programs it is
# wine's own 32-bit loader; where it refuses them (setup/can-run-32bit says why)
# the loader runs under qemu-i386 when that is installed: ZELTAR_WINE_EMULATOR
# then names the emulator, and stays empty where the tests run natively or
# cannot run at all (ZELTAR_32BIT_REFUSED holds the reason).
set(ZELTAR_WINE_LOADER ${ZELTAR_WINE_DIR}/wine)
set(ZELTAR_WINE_EMULATOR "")
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/setup/can-run-32bit
                RESULT_VARIABLE native32 OUTPUT_VARIABLE why OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT native32 EQUAL 0)
  find_program(ZELTAR_QEMU_I386 qemu-i386)
  if(ZELTAR_QEMU_I386)
    # Wine finds its libraries from its loader's folder: ../i386-linux-gnu/wine
    # and ../../share/wine, as Debian lays them out around ZELTAR_WINE_DIR.
    set(layout ${CMAKE_BINARY_DIR}/wine-emulated)
    file(MAKE_DIRECTORY ${layout}/lib/wine ${layout}/lib/i386-linux-gnu ${layout}/share)
    file(COPY_FILE ${ZELTAR_WINE_DIR}/wine ${layout}/lib/wine/wine-i386)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-emulated.in ${layout}/lib/wine/wine @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
    file(CREATE_LINK ${ZELTAR_WINE_DIR}/wineserver ${layout}/lib/wine/wineserver SYMBOLIC)
    file(CREATE_LINK /usr/lib/i386-linux-gnu/wine ${layout}/lib/i386-linux-gnu/wine SYMBOLIC)
    file(CREATE_LINK /usr/share/wine ${layout}/share/wine SYMBOLIC)
    set(ZELTAR_WINE_LOADER ${layout}/lib/wine/wine)
    set(ZELTAR_WINE_EMULATOR ${ZELTAR_QEMU_I386})
    message(STATUS "i686 tests: this machine cannot run 32-bit programs (${why}); they run under ${ZELTAR_QEMU_I386}")
  else()
    message(STATUS "i686 tests: this machine cannot run 32-bit programs (${why}) and has no qemu-i386")
  endif()
endif()
set(ZELTAR_WINE_EMULATOR "${ZELTAR_WINE_EMULATOR}" CACHE INTERNAL "Emulator of the i686 tests' wine loader")
set(ZELTAR_32BIT_REFUSED "${why}" CACHE INTERNAL "Why this machine refuses 32-bit programs")
