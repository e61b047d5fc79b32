# Every library the build needs, looked up once at configure time. A missing one stops the
# configure step with the Debian package that provides it (tools/setup.sh installs them all);
# nothing is left out of the build quietly.
function(q14_require_package package debian)
  find_package(${package} ${ARGN} QUIET)
  if(NOT ${package}_FOUND)
    message(FATAL_ERROR "${package} not found: install the Debian package ${debian} "
      "(sudo apt-get install ${debian}, or bash tools/setup.sh for everything)")
  endif()
endfunction()
function(q14_require_module module debian)
  pkg_check_modules(Q14_PROBE_${module} QUIET ${module})
  if(NOT Q14_PROBE_${module}_FOUND)
    message(FATAL_ERROR "${module} (pkg-config) not found: install the Debian package ${debian} "
      "(sudo apt-get install ${debian}, or bash tools/setup.sh for everything)")
  endif()
endfunction()
function(q14_require_program program debian)
  find_program(Q14_PROBE_${program} ${program})
  if(NOT Q14_PROBE_${program})
    message(FATAL_ERROR "${program} not found: install the Debian package ${debian} "
      "(sudo apt-get install ${debian}, or bash tools/setup.sh for everything)")
  endif()
endfunction()

# The browser build (emscripten) finds its libraries in the prefix tools/web/deps.sh fills; it
# builds no tests, no dev servers and no libcurl client.
if(EMSCRIPTEN)
  foreach(dep nlohmann_json fmt SDL2 CLI11 PNG box2d SQLite3)
    find_package(${dep} QUIET)
    if(NOT ${dep}_FOUND)
      message(FATAL_ERROR "${dep} not found in the web build's prefix: run tools/web/deps.sh "
        "build-web/deps (make web does)")
    endif()
  endforeach()
  foreach(module sdl2 SDL2_ttf bullet)
    pkg_check_modules(Q14_PROBE_${module} QUIET ${module})
    if(NOT Q14_PROBE_${module}_FOUND)
      message(FATAL_ERROR "${module} (pkg-config) not found in the web build's prefix: run "
        "tools/web/deps.sh build-web/deps (make web does)")
    endif()
  endforeach()
  return()
endif()

q14_require_package(GTest libgtest-dev)
q14_require_package(nlohmann_json nlohmann-json3-dev)
q14_require_package(fmt libfmt-dev)
q14_require_package(SDL2 libsdl2-dev)
q14_require_package(CLI11 libcli11-dev)
q14_require_package(CURL libcurl4-openssl-dev)
q14_require_package(PNG libpng-dev)
q14_require_package(box2d libbox2d-dev)
q14_require_package(SQLite3 libsqlite3-dev)
q14_require_module(sdl2 libsdl2-dev)
q14_require_module(SDL2_ttf libsdl2-ttf-dev)
q14_require_module(bullet libbullet-dev)
q14_require_module(cpp-httplib libcpp-httplib-dev)
q14_require_program(xvfb-run xvfb)
q14_require_program(xauth xauth)
if(QUILLO14_BENCH)
  q14_require_package(benchmark libbenchmark-dev)
endif()
