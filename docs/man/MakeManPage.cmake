# Makes one gzipped manual page with help2man from a program's own --help and --version.
#   cmake -DHELP2MAN=... -DPROGRAM=... [-DSUBCOMMAND=...] -DPAGE=... -DINCLUDES=a;b
#         -DOUTPUT=page.1.gz -P MakeManPage.cmake
# The page's one-line summary is the first line of the help, without a closing full stop;
# INCLUDES hold the hand-written sections (help2man's include format, where [=DESCRIPTION]
# takes the place of the help's first line); gzip -n keeps no time stamp, as Debian asks.
execute_process(COMMAND ${PROGRAM} ${SUBCOMMAND} --help
  OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "^[^\n]*[^.\n]" summary "${help}")
string(SUBSTRING "${summary}" 0 1 first_letter)
string(SUBSTRING "${summary}" 1 -1 rest)
string(TOLOWER "${first_letter}" first_letter)

execute_process(COMMAND ${PROGRAM} --version
  OUTPUT_VARIABLE version_line OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "^[^ ]+ " "" version "${version_line}")

set(include_options "")
foreach(include IN LISTS INCLUDES)
  list(APPEND include_options --include ${include})
endforeach()

string(REGEX REPLACE "\\.gz$" "" page_file "${OUTPUT}")
execute_process(COMMAND ${HELP2MAN} --no-info --section 1
    --source "Yammle Tolvex ${version}" --manual "User Commands"
    --name "${first_letter}${rest}" --help-option "${SUBCOMMAND} --help"
    --version-string "${PAGE} ${version}" ${include_options} --output ${page_file} ${PROGRAM}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -n -9 -f ${page_file} COMMAND_ERROR_IS_FATAL ANY)
