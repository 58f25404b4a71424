# The --help texts of the program KELMORA: the overview, then each command's
# (the commands as the overview lists them), in `help_names` and
# `help_text_<name>`.
execute_process(COMMAND ${KELMORA} --help OUTPUT_VARIABLE overview RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${KELMORA} --help failed: ${code}")
endif()
set(help_names overview)
set(help_text_overview "${overview}")
string(REGEX MATCH "Commands:\n(  [a-z]+[^\n]*\n)+" listed "${overview}")
string(REGEX MATCHALL "\n  [a-z]+" commands "${listed}")
foreach(entry IN LISTS commands)
  string(STRIP "${entry}" command)
  execute_process(COMMAND ${KELMORA} ${command} --help OUTPUT_VARIABLE text RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${KELMORA} ${command} --help failed: ${code}")
  endif()
  list(APPEND help_names ${command})
  set(help_text_${command} "${text}")
endforeach()

# A help text as lines of roff that show it as it is: backslashes escaped,
# a line that starts with a dot or a quote kept from being a request.
function(roff_lines text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
