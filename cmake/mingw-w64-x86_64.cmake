# Cross-builds for 64-bit Windows with Debian's mingw-w64 (posix threads, so
# that std::thread and std::mutex work), e.g.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# scripts/build-windows.sh does this and runs the tests under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PINFORGE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PINFORGE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PINFORGE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${PINFORGE_MINGW_PREFIX}-windres)

# Libraries and packages for the target come from the mingw sysroot; the
# build's own programs and header-only packages (CLI11) may come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${PINFORGE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Static runtime: the .exe files run on a bare Windows, with no MinGW DLLs
# beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# A Release program carries no symbols: the window's static Qt would make
# each program with them almost twice as large.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Test programs built here run under Wine (tests and gtest's discovery).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
