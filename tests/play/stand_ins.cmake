# The inventory of stand-ins: every function defined in a stubs_*.cpp file of
# the game's modules, and every stubs_* file. Each stand-in must note its
# name with stub_call() (model/stub_calls.h), so that a play that reaches it
# fails; one that does not fails this check. The list is printed either way.
#
#   cmake -DSOURCE_DIR=<checkout> -P stand_ins.cmake
set(modules platform framework model turn combat ai shell mainscreen dialogs tactical)
set(files)
foreach(m ${modules})
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${m}/stubs_*)
  list(APPEND files ${found})
endforeach()
list(SORT files)
set(unregistered 0)
set(count 0)
foreach(f ${files})
  message(STATUS "stand-in file: ${f}")
  if(NOT f MATCHES "\\.cpp$")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${f} lines)
  file(READ ${SOURCE_DIR}/${f} text)
  foreach(line ${lines})
    # A definition starts in the first column with a type and ends its head
    # with the opening brace.
    if(line MATCHES "^[A-Za-z_][A-Za-z0-9_:<>* ]* \\**([A-Za-z_][A-Za-z0-9_]*)\\(.*\\) *{$")
      set(name ${CMAKE_MATCH_1})
      math(EXPR count "${count} + 1")
      string(FIND "${text}" "stub_call(\"${name}\")" at)
      if(at EQUAL -1)
        message(STATUS "stand-in left: ${name} in ${f}: NOT REGISTERED (add stub_call(\"${name}\"))")
        math(EXPR unregistered "${unregistered} + 1")
      else()
        message(STATUS "stand-in left: ${name} in ${f}")
      endif()
    endif()
  endforeach()
endforeach()
message(STATUS "${count} stand-in function(s) left")
if(unregistered GREATER 0)
  message(FATAL_ERROR "${unregistered} stand-in(s) do not note their call with stub_call()")
endif()
