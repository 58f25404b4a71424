# 32-bit Windows: the add-in's target (the VB6 IDE is a 32-bit program).
set(KELMORA_MINGW_ARCH i686)
set(KELMORA_WINE_ARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-toolchain.cmake)
