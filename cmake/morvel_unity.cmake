# Unity builds: a target's sources compiled in batches, each batch one
# compilation of a file that includes its sources in turn, so that the
# layer's, the records' and GoogleTest's headers are read once a batch
# instead of once a source.
#
# CMake's own CMAKE_UNITY_BUILD writes the sources' absolute paths into its
# batch files, which would put every object off the compiler cache in a clone
# at another path (CI's fresh clone). These batch files name their sources by
# paths relative to the batch file, so they are the same bytes in every
# clone.
#
# Each batch file #undefs after a source the macros that source #defines, so
# that no macro of one source reaches the next. Internal names (anonymous
# namespaces, static functions and globals) of the sources of one batch
# share a translation unit, so scripts/unity-batches puts no two sources
# into one batch where one uses a name the other keeps to itself. A source
# with SKIP_UNITY_BUILD_INCLUSION, or with compile definitions or options of
# its own, is compiled alone.
#
#   morvel_unity(<target> [BATCH <sources a batch>])
#
# names the target; the batches of every target so named are made at the end
# of the configure, by one run of scripts/unity-batches for the whole tree
# (an interpreter's start, a pyenv shim's above all, cost more than the
# scan of a target's sources).
#
# -DMORVEL_UNITY=OFF compiles every source on its own.
option(MORVEL_UNITY "Compile each library's and test program's sources in batches" ON)
# The interpreter itself rather than a launcher in front of it: a pyenv shim
# takes over a second to start, and FindPython starts the interpreter several
# times (10 s of a configure through the shim). Asked once; every
# find_package(Python3) of the tree then finds the same interpreter.
if(NOT Python3_EXECUTABLE)
  find_program(MORVEL_PYTHON3_LAUNCHER NAMES python3)
  if(MORVEL_PYTHON3_LAUNCHER)
    execute_process(
      COMMAND ${MORVEL_PYTHON3_LAUNCHER} -c "import sys; sys.stdout.write(sys.executable)"
      OUTPUT_VARIABLE interpreter
      RESULT_VARIABLE rc)
    if(rc EQUAL 0 AND EXISTS "${interpreter}")
      set(Python3_EXECUTABLE ${interpreter} CACHE FILEPATH "The Python 3 interpreter of the build's scripts")
    endif()
  endif()
endif()
find_package(Python3 COMPONENTS Interpreter)
if(MORVEL_UNITY AND NOT Python3_FOUND)
  message(STATUS "No Python 3: every source compiled on its own")
  set(MORVEL_UNITY OFF)
endif()
set(MORVEL_PYTHON3 ${Python3_EXECUTABLE})
set(MORVEL_UNITY_BATCH 8 CACHE STRING "Sources a unity batch where a target names no batch size")

function(morvel_unity target)
  if(NOT MORVEL_UNITY)
    return()
  endif()
  cmake_parse_arguments(U "" "BATCH" "" ${ARGN})
  if(NOT U_BATCH)
    set(U_BATCH ${MORVEL_UNITY_BATCH})
  endif()
  set_property(TARGET ${target} PROPERTY MORVEL_UNITY_BATCH ${U_BATCH})
  get_property(targets GLOBAL PROPERTY MORVEL_UNITY_TARGETS)
  if(NOT targets)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL morvel_unity_batches)
  endif()
  set_property(GLOBAL APPEND PROPERTY MORVEL_UNITY_TARGETS ${target})
endfunction()

# The sources of a target that a batch may take: its C++ sources but those
# compiled alone (SKIP_UNITY_BUILD_INCLUSION, or definitions or options of
# their own) and the generated ones.
function(morvel_unity_sources target out)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(src_dir ${target} SOURCE_DIR)
  set(batched "")
  foreach(s IN LISTS srcs)
    if(NOT s MATCHES "\\.cpp$" OR s MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${src_dir} NORMALIZE OUTPUT_VARIABLE abs)
    get_source_file_property(skip ${abs} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(defs ${abs} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
    get_source_file_property(opts ${abs} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
    get_source_file_property(gen ${abs} TARGET_DIRECTORY ${target} GENERATED)
    if(skip OR defs OR opts OR gen)
      continue()
    endif()
    list(APPEND batched ${abs})
  endforeach()
  set(${out} ${batched} PARENT_SCOPE)
endfunction()

# Run at the end of the top directory: batches of at most a target's
# MORVEL_UNITY_BATCH sources that share no internal name, for every target
# morvel_unity() named (scripts/unity-batches).
function(morvel_unity_batches)
  get_property(targets GLOBAL PROPERTY MORVEL_UNITY_TARGETS)
  set(requests "")
  foreach(target IN LISTS targets)
    morvel_unity_sources(${target} batched)
    list(LENGTH batched count)
    if(count LESS 2)
      continue()
    endif()
    set_property(TARGET ${target} PROPERTY MORVEL_UNITY_SOURCES ${batched})
    get_target_property(size ${target} MORVEL_UNITY_BATCH)
    list(JOIN batched "\t" fields)
    string(APPEND requests "${target}\t${size}\t${fields}\n")
  endforeach()
  set(request_file ${CMAKE_BINARY_DIR}/morvel_unity_requests.txt)
  file(WRITE ${request_file} "${requests}")
  execute_process(
    COMMAND ${MORVEL_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/unity-batches ${request_file}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/unity-batches failed")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^\t]+)\t(.+)$")
      set(target ${CMAKE_MATCH_1})
      string(REPLACE ":" ";" members "${CMAKE_MATCH_2}")
      # One batch a list item: its members joined by '|'.
      list(JOIN members "|" joined)
      set_property(GLOBAL APPEND PROPERTY MORVEL_UNITY_BATCHES_${target} "${joined}")
    endif()
  endforeach()
  foreach(target IN LISTS targets)
    get_property(batches GLOBAL PROPERTY MORVEL_UNITY_BATCHES_${target})
    if(batches)
      morvel_unity_write(${target} "${batches}")
    endif()
  endforeach()
endfunction()

# The batch files of one target, each batch given as its sources joined by
# '|', and the target compiling them in place of its sources.
function(morvel_unity_write target batches)
  get_target_property(batched ${target} MORVEL_UNITY_SOURCES)
  get_target_property(bin_dir ${target} BINARY_DIR)
  set(out_dir ${bin_dir}/${target}_unity)
  set(b 0)
  set(unity_files "")
  set(alone "")
  foreach(batch IN LISTS batches)
    string(REPLACE "|" ";" members "${batch}")
    list(LENGTH members n)
    if(n EQUAL 0)
      continue()
    elseif(n EQUAL 1)
      # A source that shares a batch with none is compiled as it is.
      list(APPEND alone ${members})
      continue()
    endif()
    set(text "")
    foreach(abs IN LISTS members)
      file(RELATIVE_PATH rel ${out_dir} ${abs})
      string(APPEND text "#include \"${rel}\"\n")
      file(STRINGS ${abs} defines REGEX "^[ \t]*#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*")
      foreach(d IN LISTS defines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*).*$" "\\1" name "${d}")
        string(APPEND text "#undef ${name}\n")
      endforeach()
    endforeach()
    set(file ${out_dir}/unity_${b}.cpp)
    file(CONFIGURE OUTPUT ${file}
      CONTENT "// The sources of ${target} compiled as one (cmake/morvel_unity.cmake).\n${text}"
      @ONLY)
    list(APPEND unity_files ${file})
    math(EXPR b "${b} + 1")
  endforeach()
  if(alone)
    list(REMOVE_ITEM batched ${alone})
  endif()
  if(NOT unity_files)
    return()
  endif()
  set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  # GCC takes a source a batch includes for a header, and warns of a class
  # there that derives from one of an anonymous namespace (a test fixture
  # and its TEST_F cases); each source is its own file still.
  set_source_files_properties(${unity_files} TARGET_DIRECTORY ${target} PROPERTIES
    COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
  target_sources(${target} PRIVATE ${unity_files})
endfunction()
