# The browser build (emscripten). The threaded build (the default) builds every object for
# shared memory, so the engine's threads run as web workers where the page is cross-origin
# isolated; the one-thread build (QUILLO14_WEB_THREADS off) is for the pages that are not.
option(QUILLO14_WEB_THREADS "Browser build with threads (web workers)" ON)
if(QUILLO14_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
  set(THREADS_PREFER_PTHREAD_FLAG ON)
endif()

# The code catches what it throws (a refused picture, a bad document): emscripten only throws
# unless asked to catch as well.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)

# The build-time tools (sounds, pictures) run under node with the machine's files.
function(q14_node_tool target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
  if(QUILLO14_WEB_THREADS)
    target_link_options(${target} PRIVATE -sPTHREAD_POOL_SIZE=12)
  endif()
endfunction()

# emscripten 3.1.6's C++ library has no <coroutine> yet; its compiler has the feature.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-isystem ${PROJECT_SOURCE_DIR}/cmake/web-include>")
# Coroutines hand over with a tail call (await_suspend returning a handle).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
