# Every target of ours builds with warnings as errors; third-party headers come in as SYSTEM.
function(q14_warnings target)
  # g++ 12 at -O3 reports impossible sizes from inside libstdc++ string and algorithm code
  # (-Wrestrict, -Wstringop-overread/-overflow false positives); those three stay off.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers -Wno-restrict -Wno-stringop-overread -Wno-stringop-overflow)
  if(EMSCRIPTEN)
    # clang (the browser build's) knows none of those three, and asks to drop lambda captures
    # of constants that g++ wants.
    target_compile_options(${target} PRIVATE -Wno-unknown-warning-option -Wno-unused-lambda-capture)
  endif()
endfunction()

# q14_module(NAME name SOURCES ... DEPS ...): one static library per module.
function(q14_library name)
  cmake_parse_arguments(ARG "" "ROOT" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${ARG_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  q14_warnings(${name})
endfunction()

# q14_test(name SOURCES ... DEPS ...): a GoogleTest program registered with CTest.
function(q14_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    Q14_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    Q14_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/../shared/testdata"
    Q14_BIN_DIR="${PROJECT_BINARY_DIR}/bin")
  q14_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
  # The ThreadSanitizer build only needs the threaded programs: collected for `threaded_tests`.
  if("threads" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY Q14_THREADED_TESTS ${name})
  endif()
endfunction()
