# cmake -DDAVOK=... -DMANUAL=.../DAVOK.HTM -DWORK_DIR=... -P check_manual.cmake
#
# Checks data/DAVOK.HTM:
# - it is valid UTF-8, declares it, and loads nothing: no scripts, no external URLs in src or
#   href, no linked style sheets, images, frames or objects; every "#anchor" link has its id;
# - every <code class="eval" data-year="Y">PHRASE</code> is followed by one
#   <samp class="result">...</samp> holding what "davok eval Y PHRASE" prints, its lines
#   separated by commas and each rest="" left out;
# - every <code class="rule"> is a daylight-saving rule that davok accepts, and every
#   <code class="badrule"> one that it refuses;
# - every <pre class="moons" data-from data-to data-tz data-dst-on data-dst-off> holds the
#   output of davok moons, and every <pre class="holidays" data-set data-from data-to
#   data-options> the output of davok holidays on the file of <pre class="holfile">.

cmake_minimum_required(VERSION 3.21)

set(failures 0)
# CMake lists are separated by ";", which the manual's text may hold: it is read with every
# ";" turned into a control character, and turned back when a text is decoded.
string(ASCII 1 semicolon)
macro(fail message)
  message(SEND_ERROR "${message}")
  math(EXPR failures "${failures} + 1")
endmacro()

function(decode_html text out)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "&lt;" "<" text "${text}")
  string(REPLACE "&gt;" ">" text "${text}")
  string(REPLACE "&quot;" "\"" text "${text}")
  string(REPLACE "&#39;" "'" text "${text}")
  string(REPLACE "&amp;" "&" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The value of attribute `name` in the start tag `tag`.
function(attribute tag name out)
  if(tag MATCHES " ${name}=\"([^\"]*)\"")
    decode_html("${CMAKE_MATCH_1}" value)
    set(${out} "${value}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Lines without blanks at their ends and without empty lines, joined by newlines.
function(normalize_lines text out)
  string(REPLACE "\r" "" text "${text}")
  string(REGEX REPLACE "[ \t]*\n[ \t\n]*" "\n" text "${text}")
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${MANUAL}")
  message(FATAL_ERROR "${MANUAL} does not exist")
endif()
file(READ "${MANUAL}" html)
string(REPLACE ";" "${semicolon}" html "${html}")
# Tags written over two lines are read as if on one.
string(REGEX REPLACE "<([a-z]+)[ \t\r\n]+" "<\\1 " html "${html}")
string(TOLOWER "${html}" lower)

# --- self-contained UTF-8 ---------------------------------------------------------------
execute_process(COMMAND iconv -f UTF-8 -t UTF-8 "${MANUAL}" OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("the manual is not valid UTF-8")
endif()
if(NOT lower MATCHES "<meta charset=\"utf-8\">")
  fail("the manual does not declare <meta charset=\"utf-8\">")
endif()
foreach(forbidden "<script" "<link" "<img" "<iframe" "<object" "<embed" "@import" "url(")
  string(FIND "${lower}" "${forbidden}" at)
  if(NOT at EQUAL -1)
    fail("the manual contains ${forbidden}")
  endif()
endforeach()
string(REGEX MATCHALL "(src|href)[ \t\r\n]*=[ \t\r\n]*[\"']?[ \t\r\n]*(https?:|//|ftp:|file:)" external "${lower}")
foreach(link IN LISTS external)
  fail("the manual loads or links to an external address: ${link}")
endforeach()
string(REGEX MATCHALL "href=\"#[^\"]*\"" anchors "${html}")
foreach(anchor IN LISTS anchors)
  string(REGEX REPLACE "href=\"#([^\"]*)\"" "\\1" id "${anchor}")
  string(FIND "${html}" "id=\"${id}\"" at)
  if(at EQUAL -1)
    fail("the link ${anchor} has no target")
  endif()
endforeach()

# --- worked examples of the date language -----------------------------------------------
string(REGEX MATCHALL "<code class=\"eval\" data-year=\"[0-9]+\">[^<]*</code>" evals "${html}")
string(REGEX MATCHALL "<samp class=\"result\">[^<]*</samp>" results "${html}")
list(LENGTH evals eval_count)
list(LENGTH results result_count)
if(NOT eval_count EQUAL result_count)
  fail("${eval_count} eval examples but ${result_count} results")
endif()
if(eval_count LESS 50)
  fail("only ${eval_count} eval examples found")
endif()
if(eval_count GREATER 0 AND eval_count EQUAL result_count)
  math(EXPR last "${eval_count} - 1")
  foreach(i RANGE ${last})
    list(GET evals ${i} example)
    list(GET results ${i} result)
    string(REGEX REPLACE "<code class=\"eval\" data-year=\"([0-9]+)\">.*" "\\1" year "${example}")
    string(REGEX REPLACE "<code class=\"eval\" data-year=\"[0-9]+\">([^<]*)</code>" "\\1" phrase "${example}")
    string(REGEX REPLACE "<samp class=\"result\">([^<]*)</samp>" "\\1" expected "${result}")
    decode_html("${phrase}" phrase)
    decode_html("${expected}" expected)
    string(REGEX REPLACE "[ \t\r\n]+" " " phrase "${phrase}")
    string(REGEX REPLACE "[ \t\r\n]*,[ \t\r\n]*" "\n" expected "${expected}")
    normalize_lines("${expected}" expected)
    execute_process(COMMAND "${DAVOK}" eval "${year}" -- "${phrase}" OUTPUT_VARIABLE actual ERROR_VARIABLE err)
    string(REPLACE " rest=\"\"" "" actual "${actual}")
    normalize_lines("${actual}" actual)
    if(NOT actual STREQUAL expected)
      string(REPLACE "\n" ", " actual "${actual}")
      string(REPLACE "\n" ", " expected "${expected}")
      fail("davok eval ${year} \"${phrase}\" prints \"${actual}${err}\"; the manual says \"${expected}\"")
    endif()
  endforeach()
endif()

# --- daylight-saving rules ----------------------------------------------------------------
foreach(kind rule badrule)
  string(REGEX MATCHALL "<code class=\"${kind}\">[^<]*</code>" rules "${html}")
  foreach(rule IN LISTS rules)
    string(REGEX REPLACE "<code class=\"${kind}\">([^<]*)</code>" "\\1" text "${rule}")
    decode_html("${text}" text)
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    execute_process(COMMAND "${DAVOK}" moons --from 2024-01-01 --to 2024-01-01 --dst-on "${text}"
                    OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(kind STREQUAL "rule" AND NOT rc EQUAL 0)
      fail("davok refuses the rule \"${text}\": ${err}")
    elseif(kind STREQUAL "badrule" AND NOT err MATCHES "There's an error in your DSTOn string")
      fail("davok accepts the rule \"${text}\" that the manual says it refuses")
    endif()
  endforeach()
endforeach()

# --- moon phase listings -----------------------------------------------------------------
string(REGEX MATCHALL "<pre class=\"moons\"[^>]*>[^<]*</pre>" listings "${html}")
foreach(listing IN LISTS listings)
  string(REGEX MATCH "^<pre[^>]*>" tag "${listing}")
  string(REGEX REPLACE "^<pre[^>]*>([^<]*)</pre>$" "\\1" expected "${listing}")
  foreach(name from to tz dst-on dst-off)
    attribute("${tag}" "data-${name}" ${name})
  endforeach()
  execute_process(COMMAND "${DAVOK}" moons --from "${from}" --to "${to}" --tz "${tz}"
                          --dst-on "${dst-on}" --dst-off "${dst-off}"
                  OUTPUT_VARIABLE actual ERROR_VARIABLE err)
  normalize_lines("${actual}" actual)
  normalize_lines("${expected}" expected)
  if(NOT actual STREQUAL expected)
    fail("davok moons from ${from} to ${to} prints\n${actual}${err}\nthe manual says\n${expected}")
  endif()
endforeach()

# --- the sample holiday file and its listings ----------------------------------------------
string(REGEX MATCHALL "<pre class=\"holfile\">[^<]*</pre>" holfiles "${html}")
list(LENGTH holfiles holfile_count)
if(NOT holfile_count EQUAL 1)
  fail("expected one <pre class=\"holfile\">, found ${holfile_count}")
else()
  string(REGEX REPLACE "^<pre class=\"holfile\">([^<]*)</pre>$" "\\1" holfile "${holfiles}")
  decode_html("${holfile}" holfile)
  set(holfile_path "${WORK_DIR}/manual_example.hol")
  file(WRITE "${holfile_path}" "${holfile}")
  string(REGEX MATCHALL "<pre class=\"holidays\"[^>]*>[^<]*</pre>" listings "${html}")
  foreach(listing IN LISTS listings)
    string(REGEX MATCH "^<pre[^>]*>" tag "${listing}")
    string(REGEX REPLACE "^<pre[^>]*>([^<]*)</pre>$" "\\1" expected "${listing}")
    decode_html("${expected}" expected)
    foreach(name set from to options)
      attribute("${tag}" "data-${name}" ${name})
    endforeach()
    separate_arguments(options UNIX_COMMAND "${options}")
    execute_process(COMMAND "${DAVOK}" holidays --file "${holfile_path}" --set "${set}"
                            --from "${from}" --to "${to}" ${options}
                    OUTPUT_VARIABLE actual ERROR_VARIABLE err)
    normalize_lines("${actual}" actual)
    normalize_lines("${expected}" expected)
    if(NOT actual STREQUAL expected)
      fail("davok holidays --set ${set} from ${from} to ${to} prints\n${actual}${err}\nthe manual says\n${expected}")
    endif()
  endforeach()
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) of the manual failed")
endif()
message(STATUS "the manual passes: ${eval_count} worked examples")
