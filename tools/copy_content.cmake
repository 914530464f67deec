# Copies the content of one program folder into another: every file and
# folder the content steps of tools/CMakeLists.txt wrote, that is all but
# the game program and the decoder module the build links there and the
# saved games of a game played in that folder.
#
#   cmake -DFROM=<program folder> -DTO=<program folder> -P copy_content.cmake
if(NOT IS_DIRECTORY "${FROM}")
  message(FATAL_ERROR "copy_content: ${FROM} is not a folder")
endif()
file(MAKE_DIRECTORY "${TO}")
file(GLOB entries RELATIVE "${FROM}" "${FROM}/*")
foreach(entry IN LISTS entries)
  if(entry STREQUAL "morvel4" OR entry MATCHES "\\.so$" OR entry STREQUAL "save")
    continue()
  endif()
  file(COPY "${FROM}/${entry}" DESTINATION "${TO}")
endforeach()
