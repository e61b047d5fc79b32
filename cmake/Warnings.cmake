# Every target of ours builds with warnings as errors; third-party headers come in as SYSTEM.
function(q14_warnings target)
  # g++ 12 at -O3 reports impossible sizes from inside libstdc++ string and algorithm code
  # (-Wrestrict, -Wstringop-overread/-overflow false positives); those three stay off.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers -Wno-restrict -Wno-stringop-overread -Wno-stringop-overflow)
endfunction()
