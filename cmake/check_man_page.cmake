# Fails unless the man page MAN_PAGE holds every --help text of the program
# KELMORA as it prints it now.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/kelmora_help_texts.cmake)
file(READ ${MAN_PAGE} page)
foreach(name IN LISTS help_names)
  roff_lines("${help_text_${name}}" lines)
  string(FIND "${page}" ".nf\n${lines}.fi\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${MAN_PAGE} does not hold the --help text of ${name}")
  endif()
endforeach()
list(LENGTH help_names count)
message(STATUS "${MAN_PAGE}: the ${count} help texts are all there")
