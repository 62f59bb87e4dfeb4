include(${CMAKE_CURRENT_LIST_DIR}/VamireProgram.cmake)

# vamire_add_test(NAME SOURCES ... [LIBS ...] [PURE] [DEVICE] [FOREGROUND] [THEMED | BOTH_PREFIXES]
#                  [NO_GDIPLUS] [CODEPAGE 1252] [TIMEOUT s] [PARTS n] [ALONE])
#   One GoogleTest test, one ctest entry. PURE tests need no Win32 and are
#   also built and run natively; the rest run under Wine (and Xvfb).
#   THEMED tests run in the prefix with visual styles on instead of the plain one.
#   BOTH_PREFIXES tests run twice, as NAME_plain and NAME_themed; the program
#   tells which prefix it is in from VAMIRE_THEMED (0 or 1, see
#   tests/support/TestPrefix.h).
#   NO_GDIPLUS tests run with the system's gdiplus.dll disabled
#   (VAMIRE_GDIPLUS=0: scripts/wine-exec adds gdiplus=d to WINEDLLOVERRIDES), as
#   on a system without GDI+.
#   PARTS n runs the test's cases as n ctest entries, NAME_part1 to NAME_partn
#   (after _plain or _themed), each a share of them (GoogleTest's sharding,
#   every n-th case), each with the whole TIMEOUT: for a test whose cases
#   together take too long to end well within one limit on a loaded machine.
#   The parts run side by side like any other tests.
#   DEVICE tests talk to the device peer and run one at a time.
#   FOREGROUND tests need the active window, the keyboard focus or the pointer
#   (modal loops, focus changes, typed keys, drags): on the display the other
#   test programs share, any window shown by another program could take the
#   activation, so each of these runs alone on a display of its own, with a
#   wineserver of its own, while the rest run beside it (scripts/wine-exec;
#   ctest hands out the displays as the resource "display", scripts/test says
#   how many there are).
#
#   Linking the static toolkit is most of what a test program costs to build, so
#   the tests of one folder that link the same LIBS share one program (NAME is then
#   an object library of the test's sources, open to target_compile_definitions,
#   target_sources, add_dependencies as a program would be). The ctest entry runs
#   that program with VAMIRE_TEST_SOURCES naming the test's sources, and only the
#   cases defined there run (tests/support/TestSelection.h).
#   A test keeps a program of its own (named NAME) when it says ALONE, because
#   what it checks is the program itself (its start, the DLLs it loads, a child
#   run of itself), or when it has an entry point of its own. Tests whose sources
#   start a global test environment share a program only with tests starting the
#   same environments through the same support headers: an environment runs for
#   every case of its program, selected or not. Each kind of environment runs
#   once in a shared program however many of its tests register it
#   (tests/support/SharedEnvironments.cpp).
#   VAMIRE_TESTS_ALONE=ON gives every test its own program, as before grouping.
option(VAMIRE_TESTS_ALONE "Build each test as a program of its own" OFF)

# The global test environments SOURCES start and the local headers (theirs and
# those they include) that define or start one, as one text (empty when there is
# none); "ALONE" when a source has an entry point.
function(_vamire_test_environments out)
  set(queue ${ARGN})
  set(seen "")
  set(environments "")
  set(headers "")
  set(alone FALSE)
  set(local_classes "")
  while(queue)
    list(POP_FRONT queue file)
    if(file IN_LIST seen OR NOT EXISTS ${file})
      continue()
    endif()
    list(APPEND seen ${file})
    get_filename_component(dir ${file} DIRECTORY)
    file(STRINGS ${file} lines REGEX "testing::Environment|AddGlobalTestEnvironment|^#include \"|^int (w)?main\\(|^ *(class|struct) [A-Za-z0-9_]+ *:")
    foreach(line IN LISTS lines)
      # An environment class of the test's own source is that test's alone,
      # whatever its name: another source may have one of the same name.
      if(line MATCHES "^ *(class|struct) ([A-Za-z0-9_]+) *:" AND file IN_LIST ARGN)
        list(APPEND local_classes "${CMAKE_MATCH_2}|${file}")
        continue()
      endif()
      if(line MATCHES "testing::Environment|AddGlobalTestEnvironment" AND NOT file IN_LIST ARGN)
        list(APPEND headers ${file})
      endif()
      if(line MATCHES "AddGlobalTestEnvironment\\(new ([A-Za-z0-9_:]+)")
        list(APPEND environments ${CMAKE_MATCH_1})
      elseif(line MATCHES "AddGlobalTestEnvironment")
        list(APPEND environments "?")
      elseif(line MATCHES "^int (w)?main\\(")
        set(alone TRUE)
      elseif(line MATCHES "^#include \"([^\"]+)\"")
        foreach(base ${dir} ${CMAKE_SOURCE_DIR}/tests)
          if(EXISTS ${base}/${CMAKE_MATCH_1})
            get_filename_component(header ${base}/${CMAKE_MATCH_1} ABSOLUTE)
            list(APPEND queue ${header})
            break()
          endif()
        endforeach()
      endif()
    endforeach()
  endwhile()
  foreach(class ${local_classes})
    string(REPLACE "|" ";" class ${class})
    list(GET class 0 name)
    list(GET class 1 file)
    foreach(environment ${environments})
      if(environment MATCHES "(^|::)${name}$")
        list(APPEND headers ${file})
      endif()
    endforeach()
  endforeach()
  # A source that gains an environment or an entry point must regroup its test.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${seen})
  if(alone)
    set(${out} ALONE PARENT_SCOPE)
  elseif(environments)
    list(SORT environments)
    list(REMOVE_DUPLICATES headers)
    list(SORT headers)
    string(JOIN "," text ${environments} ${headers})
    set(${out} "${text}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The shared program of this folder for a test with KEY (its LIBS and
# environments) and SOURCES: the first with that key none of whose tests
# compiles one of SOURCES too (a source twice in one program defines its
# symbols twice).
function(_vamire_test_group out key)
  get_property(groups DIRECTORY PROPERTY VAMIRE_TEST_GROUPS)
  foreach(group ${groups})
    get_property(group_key GLOBAL PROPERTY VAMIRE_TEST_GROUP_KEY_${group})
    if(NOT group_key STREQUAL key)
      continue()
    endif()
    get_property(group_sources GLOBAL PROPERTY VAMIRE_TEST_GROUP_SOURCES_${group})
    set(overlap FALSE)
    foreach(source ${ARGN})
      if(source IN_LIST group_sources)
        set(overlap TRUE)
      endif()
    endforeach()
    if(NOT overlap)
      set_property(GLOBAL APPEND PROPERTY VAMIRE_TEST_GROUP_SOURCES_${group} ${ARGN})
      set(${out} ${group} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^tests/" "" folder "${folder}")
  string(REGEX REPLACE "[^A-Za-z0-9]" "_" folder "${folder}")
  list(LENGTH groups count)
  math(EXPR count "${count} + 1")
  set(group ${folder}_tests${count})
  if(NOT groups)
    cmake_language(DEFER CALL _vamire_link_test_groups)
  endif()
  set_property(DIRECTORY APPEND PROPERTY VAMIRE_TEST_GROUPS ${group})
  set_property(GLOBAL PROPERTY VAMIRE_TEST_GROUP_KEY_${group} "${key}")
  set_property(GLOBAL PROPERTY VAMIRE_TEST_GROUP_SOURCES_${group} ${ARGN})
  set(${out} ${group} PARENT_SCOPE)
endfunction()

# At the end of a folder: each shared program, linked from its tests' objects.
function(_vamire_link_test_groups)
  get_property(groups DIRECTORY PROPERTY VAMIRE_TEST_GROUPS)
  foreach(group ${groups})
    get_property(members GLOBAL PROPERTY VAMIRE_TEST_GROUP_MEMBERS_${group})
    # A source added to two tests after they were declared would be linked
    # twice into the program. A resource script serves the whole program: once
    # is enough. Anything else defines its symbols twice.
    set(group_sources "")
    foreach(member ${members})
      get_target_property(member_sources ${member} SOURCES)
      set(kept "")
      foreach(source ${member_sources})
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        if(NOT path IN_LIST group_sources)
          list(APPEND group_sources ${path})
          list(APPEND kept ${source})
        elseif(NOT path MATCHES "\\.rc$")
          message(FATAL_ERROR "${member} and another test of ${group} both compile ${source}: give one of them ALONE")
        endif()
      endforeach()
      set_property(TARGET ${member} PROPERTY SOURCES ${kept})
    endforeach()
    add_executable(${group})
    vamire_program(${group})
    target_link_libraries(${group} PRIVATE ${members} vamire_test_shared)
  endforeach()
endfunction()

function(vamire_add_test name)
  cmake_parse_arguments(T "PURE;DEVICE;FOREGROUND;THEMED;BOTH_PREFIXES;NO_GDIPLUS;ALONE" "CODEPAGE;TIMEOUT;PARTS"
                        "SOURCES;LIBS" ${ARGN})
  if(T_THEMED AND T_BOTH_PREFIXES)
    message(FATAL_ERROR "${name}: THEMED and BOTH_PREFIXES exclude each other")
  endif()
  if(VAMIRE_NATIVE AND NOT T_PURE)
    return()
  endif()
  set(libs ${T_LIBS} vamire_test_main)
  if(NOT VAMIRE_NATIVE)
    list(APPEND libs vamire_test_support)
  endif()
  set(sources "")
  foreach(source ${T_SOURCES})
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${source})
  endforeach()
  set(environments "")
  if(NOT T_ALONE AND NOT VAMIRE_TESTS_ALONE)
    _vamire_test_environments(environments ${sources})
  endif()
  set(env "")
  # Test code is compiled for a quick build: the code under test keeps the build
  # type's optimisation in its own libraries, and the arithmetic (SSE, no fused
  # multiply-add under ISO C++) gives the same results at every level.
  set(optimisation $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
  if(T_ALONE OR VAMIRE_TESTS_ALONE OR environments STREQUAL "ALONE")
    add_executable(${name} ${T_SOURCES})
    vamire_program(${name})
    target_link_libraries(${name} PRIVATE ${libs})
    target_compile_options(${name} PRIVATE ${optimisation})
    set(program ${name})
  else()
    set(key ${T_LIBS})
    list(REMOVE_ITEM key vamire_test_main vamire_test_support)
    list(REMOVE_DUPLICATES key)
    list(SORT key)
    string(JOIN "," key ${key})
    _vamire_test_group(program "${key}|${environments}" ${sources})
    add_library(${name} OBJECT ${T_SOURCES})
    target_link_libraries(${name} PUBLIC ${libs})
    target_compile_options(${name} PRIVATE ${optimisation})
    set_property(GLOBAL APPEND PROPERTY VAMIRE_TEST_GROUP_MEMBERS_${program} ${name})
    set(selection "")
    foreach(source ${sources})
      file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR} ${source})
      list(APPEND selection ${source})
    endforeach()
    string(JOIN "," selection ${selection})
    list(APPEND env "VAMIRE_TEST_SOURCES=${selection}")
  endif()
  if(T_CODEPAGE)
    list(APPEND env "VAMIRE_CODEPAGE=${T_CODEPAGE}")
  endif()
  if(T_NO_GDIPLUS)
    list(APPEND env "VAMIRE_GDIPLUS=0")
  endif()
  if(T_FOREGROUND)
    list(APPEND env "VAMIRE_FOREGROUND=1")
  endif()
  # A natively built program has no prefix: it runs once whatever was asked.
  if(T_BOTH_PREFIXES AND NOT VAMIRE_NATIVE)
    set(runs ${name}_plain ${name}_themed)
  else()
    set(runs ${name})
  endif()
  set(entries "")
  foreach(run ${runs})
    if(T_PARTS)
      foreach(part RANGE 1 ${T_PARTS})
        list(APPEND entries ${run}_part${part})
      endforeach()
    else()
      list(APPEND entries ${run})
    endif()
  endforeach()
  foreach(entry ${entries})
    add_test(NAME ${entry} COMMAND ${program})
    set(entry_env ${env})
    if(T_THEMED OR entry MATCHES "^${name}_themed")
      list(APPEND entry_env "VAMIRE_THEMED=1")
    elseif(entry MATCHES "^${name}_plain")
      list(APPEND entry_env "VAMIRE_THEMED=0")
    endif()
    if(T_PARTS AND entry MATCHES "_part([0-9]+)$")
      math(EXPR shard "${CMAKE_MATCH_1} - 1")
      list(APPEND entry_env "GTEST_TOTAL_SHARDS=${T_PARTS}" "GTEST_SHARD_INDEX=${shard}")
    endif()
    if(entry_env)
      set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${entry_env}")
    endif()
    if(NOT T_TIMEOUT)
      set(T_TIMEOUT 300)
    endif()
    # A program Wine lets run on after a fault in a window callback can end
    # with a success code though a case failed: the failure in its output decides.
    set_tests_properties(${entry} PROPERTIES TIMEOUT ${T_TIMEOUT}
                         FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\];\\.cpp:[0-9]+: Failure")
    if(T_DEVICE)
      set_tests_properties(${entry} PROPERTIES FIXTURES_REQUIRED devicepeer RESOURCE_LOCK devicepeer)
    endif()
    if(T_FOREGROUND AND NOT VAMIRE_NATIVE)
      set_tests_properties(${entry} PROPERTIES RESOURCE_GROUPS "display:1")
    endif()
  endforeach()
endfunction()

# vamire_add_benchmark(NAME SOURCES ... [LIBS ...] [PURE] [WIN32]): a measuring program, never a
#   test. WIN32 makes a GUI-subsystem program (one a benchmark starts, say). Built only when asked
#   for, by its name or with the rest through the target vamire_benchmarks; a test that starts one
#   depends on it (add_dependencies) so the test's build makes it.
function(vamire_add_benchmark name)
  cmake_parse_arguments(T "PURE;WIN32" "" "SOURCES;LIBS" ${ARGN})
  if(VAMIRE_NATIVE AND NOT T_PURE)
    return()
  endif()
  if(T_WIN32)
    add_executable(${name} WIN32 EXCLUDE_FROM_ALL ${T_SOURCES})
  else()
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
  endif()
  vamire_program(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  if(NOT TARGET vamire_benchmarks)
    add_custom_target(vamire_benchmarks)
  endif()
  add_dependencies(vamire_benchmarks ${name})
endfunction()
