if(QUILLO14_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QUILLO14_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Under the sanitizers most of a test's time goes to painting the app's art and spanning its
# pixels (a few hundred lines run for every pixel of every picture). At -O1 those loops run
# about five times slower than in the release build; the files that hold them build at -O2
# (still fully instrumented: every check stays, it only runs faster). Called once the app's
# targets exist. They skip the precompiled header: built at -O1, g++ crashes reading it at -O2.
function(q14_sanitizer_hot_code)
  if(NOT QUILLO14_SANITIZE AND NOT QUILLO14_TSAN)
    return()
  endif()
  file(GLOB art ${PROJECT_SOURCE_DIR}/app/art/*.cpp)
  set_source_files_properties(${art} TARGET_DIRECTORY q14_app PROPERTIES COMPILE_OPTIONS -O2
    SKIP_PRECOMPILE_HEADERS ON)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/engine/render/SpanKernels.cpp
    ${PROJECT_SOURCE_DIR}/engine/render/DrawList.cpp
    TARGET_DIRECTORY q14_render PROPERTIES COMPILE_OPTIONS -O2
    SKIP_PRECOMPILE_HEADERS ON)
endfunction()
