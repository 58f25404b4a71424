# Cross-compiles Kelmora for Windows with MinGW-w64 (posix thread model, so
# std::thread and std::mutex exist) and runs the test programs under Wine.
# Included by the toolchain file of each target, which sets
#   KELMORA_MINGW_ARCH  the processor: i686 or x86_64
#   KELMORA_WINE_ARCH   the Wine prefix's kind: win32 or win64
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KELMORA_MINGW_ARCH})

set(CMAKE_C_COMPILER ${KELMORA_MINGW_ARCH}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELMORA_MINGW_ARCH}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${KELMORA_MINGW_ARCH}-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KELMORA_MINGW_ARCH}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Without the MinGW runtime DLLs beside them the programs do not start under Wine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# The programs run in a Wine prefix of the build folder's own, created on
# first use, so every build starts from a clean one.
find_program(KELMORA_WINE NAMES wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix ${KELMORA_WINE_ARCH})
