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
# GCC's flow analysis over address-sanitizer instrumentation reports uses of
# uninitialized values that are not there (std::regex's states): the
# warning stays for every build but the sanitized one.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(kelmora_warnings INTERFACE $<$<CONFIG:Sanitize>:-Wno-maybe-uninitialized>)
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

# Under an emulator (Wine) each process start costs about a second, more
# than most cases take: there a program's cases run in this many shards of
# one process each (GoogleTest's own sharding) instead of one process per case.
set(KELMORA_EMULATED_TEST_SHARDS 4 CACHE STRING "Processes per test program under an emulator")

# kelmora_register_tests(TARGET [TIMEOUT seconds] [PROPERTIES name value...])
# Registers a GoogleTest program with CTest: case by case on the build's own
# platform (the case list is read at build time); in shards under an
# emulator, named <TARGET>.shard<K>, where TIMEOUT is per shard. PROPERTIES
# apply to every registered test; KELMORA_SOURCE_DIR is always set.
function(kelmora_register_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "PROPERTIES" ${ARGN})
  set(environment "KELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(NOT CMAKE_CROSSCOMPILING)
    set(timeout)
    if(ARG_TIMEOUT)
      set(timeout TIMEOUT ${ARG_TIMEOUT})
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "${environment}" ${timeout} ${ARG_PROPERTIES})
    return()
  endif()
  math(EXPR last "${KELMORA_EMULATED_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test ${target}.shard${shard})
    add_test(NAME ${test} COMMAND ${target} --gtest_brief=1)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT
        "${environment};GTEST_TOTAL_SHARDS=${KELMORA_EMULATED_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    if(ARG_TIMEOUT)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    endif()
    if(ARG_PROPERTIES)
      set_tests_properties(${test} PROPERTIES ${ARG_PROPERTIES})
    endif()
  endforeach()
endfunction()

# kelmora_register_native_window_tests(NAME TARGET)
# Registers a Windows program of the native windows, run whole under Wine
# in a desktop of its own (scripts/win32-ui-test.sh), once at each screen
# resolution a user may have: NAME at 96 dots per inch, NAME_at_120dpi and
# NAME_at_144dpi. Its pictures go to the build's screenshots folder. These
# programs drive the windows by real mouse and key input: they carry the
# label real_input, and they share the one desktop lock.
set(KELMORA_NATIVE_WINDOW_DPIS 96 120 144)
function(kelmora_register_native_window_tests name target)
  foreach(dpi ${KELMORA_NATIVE_WINDOW_DPIS})
    set(test ${name})
    if(NOT dpi EQUAL 96)
      set(test ${name}_at_${dpi}dpi)
    endif()
    add_test(NAME ${test}
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/win32-ui-test.sh $<TARGET_FILE:${target}> ${CMAKE_BINARY_DIR}/screenshots)
    set_tests_properties(${test} PROPERTIES TIMEOUT 900 RESOURCE_LOCK win32_desktop LABELS real_input
        ENVIRONMENT KELMORA_UI_DPI=${dpi})
  endforeach()
endfunction()

# kelmora_test(NAME SOURCES... [DEPS targets...])
# One GoogleTest program registered with CTest.
function(kelmora_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main
      GTest::gmock kelmora_warnings)
  kelmora_register_tests(${name})
endfunction()

# kelmora_bench(NAME SOURCES... [DEPS targets...])
function(kelmora_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kelmora_bench_support benchmark::benchmark kelmora_warnings)
endfunction()
