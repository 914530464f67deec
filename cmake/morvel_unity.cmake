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
# share a translation unit: two of the same name must be renamed within
# their file (scripts/unity-clashes lists those of a built tree). A source
# with SKIP_UNITY_BUILD_INCLUSION, or with compile definitions of its own, is
# compiled alone.
#
#   morvel_unity(<target> [BATCH <sources a batch>])
#
# -DMORVEL_UNITY=OFF compiles every source on its own.
option(MORVEL_UNITY "Compile each library's and test program's sources in batches" ON)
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
  get_target_property(srcs ${target} SOURCES)
  get_target_property(src_dir ${target} SOURCE_DIR)
  get_target_property(bin_dir ${target} BINARY_DIR)
  set(out_dir ${bin_dir}/${target}_unity)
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
  list(LENGTH batched count)
  if(count LESS 2)
    return()
  endif()
  # Batches of at most U_BATCH sources that share no internal name
  # (scripts/unity-batches).
  execute_process(
    COMMAND ${MORVEL_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/unity-batches ${U_BATCH} ${batched}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/unity-batches failed for ${target}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(b 0)
  set(unity_files "")
  set(alone "")
  foreach(line IN LISTS lines)
    string(REPLACE ":" ";" members "${line}")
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
