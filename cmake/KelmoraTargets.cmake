# Shared settings for every target of the project.

add_library(kelmora_warnings INTERFACE)
target_compile_options(kelmora_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
# GCC 12 at -O3 inlines std::string's appends into memcpy calls that it then
# takes for overlapping (GCC bug 105329, mended in GCC 13): the warning is
# false there, and only there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kelmora_warnings INTERFACE -Wno-restrict)
endif()
# Off for a user's build, where a newer compiler's new warning must not stop
# it; the test command turns it on.
if(KELMORA_WERROR)
  target_compile_options(kelmora_warnings INTERFACE -Werror)
endif()

# kelmora_library(NAME SOURCES... [DEPS targets...])
# A static library of one layer; its folder's parent is the include root, so
# code includes "platform/core/runtime_error.h", "formatter/engine/...".
function(kelmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC
      ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE kelmora_warnings)
endfunction()

# kelmora_test(NAME SOURCES... [DEPS targets...])
# One GoogleTest program registered with CTest case by case.
function(kelmora_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main
      GTest::gmock kelmora_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "KELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# kelmora_bench(NAME SOURCES... [DEPS targets...])
function(kelmora_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kelmora_bench_support benchmark::benchmark kelmora_warnings)
endfunction()
