# The functions every CMakeLists of the project builds its targets with.

# Unity builds: a target's files compile a few at a time as one translation unit, so the headers
# and templates they share are parsed and instantiated once a batch instead of once a file (the
# tree builds three times in CI: release, ASan, TSan). So the file-local names of a target's
# files are kept distinct; a new clash shows as a compile error naming both definitions: rename
# one. Targets listed here build file by file (q14_tween: its easing's own kPi meets engine::kPi).
option(QUILLO14_UNITY "Build targets as unity batches" ON)
set(Q14_UNITY_BATCH 8 CACHE STRING "Files a unity batch holds")
set(Q14_SEPARATE_TARGETS q14_tween)
function(q14_unity target)
  if(QUILLO14_UNITY AND NOT EMSCRIPTEN AND NOT target IN_LIST Q14_SEPARATE_TARGETS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${Q14_UNITY_BATCH})
    # g++ reads every file of a batch but the first as an included header, and so warns that a
    # coroutine frame or class of a .cpp holds a type of that file's anonymous namespace (a fault
    # only in a real header, seen by several files). The browser build and a build with
    # QUILLO14_UNITY off compile each file alone and keep the warning.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# q14_library(name ROOT dir SOURCES ... DEPS ... PRIVATE_DEPS ...): one static library per
# module, its includes written from ROOT (the repository root), with our warnings.
function(q14_library name)
  cmake_parse_arguments(ARG "" "ROOT" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${ARG_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  q14_warnings(${name})
  q14_use_pch(${name})
  q14_unity(${name})
endfunction()

# The folder of the public test collections (JSONTestSuite, PngSuite). The tests skip with a
# line saying so when it is absent; $Q14_TESTDATA_DIR at run time overrides it (CI sets that).
set(Q14_TESTDATA_DIR "${PROJECT_SOURCE_DIR}/../shared/testdata" CACHE PATH
  "Folder of the public test collections (json-test-suite/, pngsuite/)")

# Time-outs: a hang fails in minutes. End-to-end runs of the whole app get longer.
set(Q14_TEST_TIMEOUT 120 CACHE STRING "Seconds a unit test may take")
set(Q14_E2E_TIMEOUT 600 CACHE STRING "Seconds an end-to-end test may take")

# q14_test(name SOURCES ... DEPS ... [LABELS ...] [FIXTURES ...] [TIMEOUT s]): a GoogleTest
# program registered with CTest. LABELS: `threads` (also built and run under ThreadSanitizer),
# `e2e` (runs the whole app; left out of the fast set `ctest -LE e2e`). FIXTURES: the CTest fixture
# its tests read (a set-up test that ran the app once, see tests/e2e/runs).
function(q14_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS;FIXTURES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} q14_test_support GTest::gtest GTest::gtest_main
    Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    Q14_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    Q14_BIN_DIR="${PROJECT_BINARY_DIR}/bin")
  q14_warnings(${name})
  q14_test_optimization(${name})
  q14_unity(${name})
  if("q14_app" IN_LIST ARG_DEPS)
    q14_use_pch(${name} APPTEST)
  else()
    q14_use_pch(${name} TEST)
  endif()
  if(NOT ARG_TIMEOUT)
    if("e2e" IN_LIST ARG_LABELS)
      set(ARG_TIMEOUT ${Q14_E2E_TIMEOUT})
    else()
      set(ARG_TIMEOUT ${Q14_TEST_TIMEOUT})
    endif()
  endif()
  # One label per test program (gtest_discover_tests splits list values): `e2e` wins.
  set(props TIMEOUT ${ARG_TIMEOUT})
  if("e2e" IN_LIST ARG_LABELS)
    list(APPEND props LABELS e2e)
  elseif(ARG_LABELS)
    list(GET ARG_LABELS 0 label)
    list(APPEND props LABELS ${label})
  endif()
  if(ARG_FIXTURES)
    list(LENGTH ARG_FIXTURES n)
    if(n GREATER 1)
      message(FATAL_ERROR "q14_test(${name}): one fixture a program (a fixture may require another)")
    endif()
    list(APPEND props FIXTURES_REQUIRED ${ARG_FIXTURES})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
  # The ThreadSanitizer build only needs the threaded programs: collected for `threaded_tests`;
  # the AddressSanitizer build all but the end-to-end ones: `unit_tests`.
  if("threads" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY Q14_THREADED_TESTS ${name})
  endif()
  if(NOT "e2e" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY Q14_UNIT_TESTS ${name})
  endif()
endfunction()
