# Shared settings for every target of the project.

add_library(kelmora_warnings INTERFACE)
target_compile_options(kelmora_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)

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
