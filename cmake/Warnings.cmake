# Every target of ours builds with warnings as errors; third-party headers come in as SYSTEM.
function(q14_warnings target)
  # g++ 12 at -O3 reports impossible sizes from inside libstdc++ string and algorithm code
  # (-Wrestrict, -Wstringop-overread/-overflow, and with the precompiled headers -Warray-bounds
  # on std::string's operator+: false positives); those four stay off. AddressSanitizer checks
  # real out-of-bounds accesses.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers -Wno-restrict -Wno-stringop-overread -Wno-stringop-overflow
    -Wno-array-bounds)
  # The sanitizer builds (-O1 with instrumentation) see uninitialized members inside libstdc++'s
  # <regex> and std::function that are not there; the sanitizers check the real thing at run time.
  if(QUILLO14_SANITIZE OR QUILLO14_TSAN)
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(EMSCRIPTEN)
    # clang (the browser build's) knows none of those three, and asks to drop lambda captures
    # of constants that g++ wants.
    target_compile_options(${target} PRIVATE -Wno-unknown-warning-option -Wno-unused-lambda-capture)
  endif()
endfunction()

# Tests and dev tools need no -O3: at -O1 their files compile in about two thirds of the time
# (the code they test is built -O3 in its own libraries). -O1 keeps __OPTIMIZE__ defined, so the
# precompiled header stays valid for them.
function(q14_quick_optimization target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
endfunction()

# The test programs (and the test headers precompiled for them) build at -O0 in every build: the
# time the tests run goes to the libraries (-O3, or -O1 under the sanitizers) and the app, while
# g++ spends a quarter less on GoogleTest code (twice less when instrumented) than at -O1.
function(q14_test_optimization target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()
