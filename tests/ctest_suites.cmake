# Run after a test program links (see morvel_test() in tests/CMakeLists.txt):
# lists the program's cases and writes the CTest entries for them, one entry
# per test suite (`--gtest_filter=Suite.*`), except the suites that SPLIT
# names, which get one entry per case. A process per suite instead of one per
# case: under the sanitizers a test process costs about 0.18 s of CPU before
# it runs a test, and the programs hold some 1,500 cases.
#
# An entry is named <program>:<Suite>.* or <program>:<Suite>.<Case> (two
# programs may have suites of the same name).
#
#   cmake -DPROGRAM=<exe> -DOUT=<file> -DWORKDIR=<dir> [-DSPLIT=<regex>]
#         [-DPER_CASE=ON] [-DPROPS=<properties>] -P ctest_suites.cmake
#
# PROPS holds the caller's test properties as CMake arguments, already
# quoted; they follow the defaults below and so override them.
cmake_policy(SET CMP0007 NEW)
cmake_policy(SET CMP0012 NEW)

execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()

# The comments gtest adds (the parameter of a case) may hold brackets and
# semicolons, which a CMake list would not keep apart: they are cut first.
string(REGEX REPLACE "[][;]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

get_filename_component(program "${PROGRAM}" NAME)
set(suites "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} "")
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)$" AND DEFINED suite)
    list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()

# add_one <ctest name> <filter> <disabled> <skip regex> <timeout> <cost>
set(script "")
macro(add_one name filter disabled skip timeout cost)
  string(APPEND script
    "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==] TIMEOUT ${timeout}"
    " COST ${cost}")
  if(${disabled})
    string(APPEND script " DISABLED TRUE")
  endif()
  if(${skip})
    string(APPEND script " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  string(APPEND script " ${PROPS})\n")
endmacro()

foreach(suite IN LISTS suites)
  set(split OFF)
  # A SPLIT name matches a suite with or without its instantiation's
  # prefix (`EveryScenario` for `Sc/EveryScenario`).
  if(PER_CASE OR (NOT SPLIT STREQUAL "" AND suite MATCHES "^([^/]*/)?(${SPLIT})$"))
    set(split ON)
  endif()
  set(live OFF)
  foreach(case IN LISTS cases_${suite})
    set(off OFF)
    if(suite MATCHES "(^|/)DISABLED_" OR case MATCHES "^DISABLED_")
      set(off ON)
    else()
      set(live ON)
    endif()
    if(split)
      # One case alone: a skip is its verdict.
      add_one("${program}:${suite}.${case}" "${suite}.${case}" off ON 120 1)
    endif()
  endforeach()
  if(NOT split)
    # A whole suite: a skipped case among passing ones is no verdict on the
    # suite, so no skip expression; the cases of a suite share its time
    # limit. Its count of cases is its cost, which orders the entries where
    # ctest has no times of an earlier run (a fresh clone): the larger
    # suites start first.
    list(LENGTH cases_${suite} count)
    if(live)
      add_one("${program}:${suite}.*" "${suite}.*" OFF OFF 1200 ${count})
    else()
      add_one("${program}:${suite}.*" "${suite}.*" ON OFF 1200 0)
    endif()
  endif()
endforeach()

file(WRITE "${OUT}" "${script}")
