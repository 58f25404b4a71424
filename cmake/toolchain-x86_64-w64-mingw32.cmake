# 64-bit Windows: kelmora.exe for machines without the IDE.
set(KELMORA_MINGW_ARCH x86_64)
set(KELMORA_WINE_ARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-toolchain.cmake)
