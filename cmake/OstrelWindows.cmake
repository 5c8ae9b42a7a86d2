# The 64-bit Windows build (cmake/mingw-w64-x86_64.cmake): the core, ostrel-cli and the Win32
# window (win32/); the Qt window is not built here.
if(OSTREL_GUI)
  message(FATAL_ERROR "The Windows build has the Win32 window, not the Qt one: configure it with "
                      "-DOSTREL_GUI=OFF (cmake --preset windows does)")
endif()
# The window's template and manifest.
enable_language(RC)
# Unicode Windows API, Windows 7 and later; no min/max macros from windows.h.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# One .exe that needs no DLL of the compiler beside it.
add_link_options(-static)
if(CMAKE_CROSSCOMPILING)
  # Test programs run under wine, in a wine prefix of this build's own. One program without
  # arguments, since gtest_discover_tests() takes the emulator as a single word.
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/wine-run.sh CONTENT
    "#!/bin/sh\nexec '${PROJECT_SOURCE_DIR}/scripts/wine-run.sh' '${PROJECT_BINARY_DIR}/wineprefix' \"$@\"\n")
  file(CHMOD ${PROJECT_BINARY_DIR}/wine-run.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run.sh)
endif()
