# Precompiled headers: most of a compile here is parsing the standard library, fmt and (in the
# tests) GoogleTest again for each file. Two headers are precompiled once a build, one for the
# libraries and programs and one with GoogleTest for the tests, and every target of ours reuses
# one of them (REUSE_FROM: the flags and definitions that matter are the same across the tree).
option(QUILLO14_PCH "Precompile the common headers" ON)
set(Q14_PCH_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstddef> <cstdint>
  <cstdio> <cstdlib> <cstring> <deque> <filesystem> <fstream> <functional> <limits> <map>
  <memory> <mutex> <optional> <random> <set> <span> <sstream> <string> <string_view>
  <system_error> <thread> <tuple> <type_traits> <unordered_map> <utility> <variant> <vector>
  <fmt/format.h>)
set(Q14_PCH_APP_HEADERS
  "${PROJECT_SOURCE_DIR}/engine/core/World.h" "${PROJECT_SOURCE_DIR}/engine/core/GameObject.h"
  "${PROJECT_SOURCE_DIR}/engine/core/Log.h" "${PROJECT_SOURCE_DIR}/engine/ui/CanvasGroup.h"
  "${PROJECT_SOURCE_DIR}/engine/ui/RectTransform.h" "${PROJECT_SOURCE_DIR}/engine/ui/Text.h"
  "${PROJECT_SOURCE_DIR}/engine/ui/Image.h" "${PROJECT_SOURCE_DIR}/engine/ui/Button.h"
  "${PROJECT_SOURCE_DIR}/engine/storage/PrefsStore.h" "${PROJECT_SOURCE_DIR}/engine/render/Camera.h"
  "${PROJECT_SOURCE_DIR}/engine/render/RenderSystem.h"
  "${PROJECT_SOURCE_DIR}/engine/render/SpriteRenderer.h"
  "${PROJECT_SOURCE_DIR}/engine/image/PngCodec.h" "${PROJECT_SOURCE_DIR}/engine/device/Device.h"
  "${PROJECT_SOURCE_DIR}/engine/input/EventSystem.h" "${PROJECT_SOURCE_DIR}/engine/audio/AudioSystem.h"
  "${PROJECT_SOURCE_DIR}/engine/runtime/SystemSetup.h"
  "${PROJECT_SOURCE_DIR}/engine/tween/TweenManager.h"
  "${PROJECT_SOURCE_DIR}/app/core/GameManager.h" "${PROJECT_SOURCE_DIR}/app/core/SoundManager.h"
  "${PROJECT_SOURCE_DIR}/app/games/Draggable.h" "${PROJECT_SOURCE_DIR}/app/ui/UguiCanvas.h"
  "${PROJECT_SOURCE_DIR}/app/scenes/Scenes.h")

if(QUILLO14_PCH)
  # SDL2's flags define _REENTRANT (which glibc's headers read) for its users only; defined for
  # all, one precompiled state fits every target. With g++'s _GNU_SOURCE it changes nothing.
  add_compile_definitions(_REENTRANT)
  file(WRITE ${PROJECT_BINARY_DIR}/q14_pch.cpp "// the precompiled headers' own translation unit\n")
  find_package(fmt REQUIRED)
  add_library(q14_pch STATIC ${PROJECT_BINARY_DIR}/q14_pch.cpp)
  target_link_libraries(q14_pch PRIVATE fmt::fmt)
  target_precompile_headers(q14_pch PRIVATE ${Q14_PCH_HEADERS})
  add_library(q14_pch_test STATIC ${PROJECT_BINARY_DIR}/q14_pch.cpp)
  target_link_libraries(q14_pch_test PRIVATE fmt::fmt GTest::gtest)
  target_precompile_headers(q14_pch_test PRIVATE ${Q14_PCH_HEADERS} <gtest/gtest.h>)
  # The app's tests also share the engine and app headers nearly all of them read.
  add_library(q14_pch_app_test STATIC ${PROJECT_BINARY_DIR}/q14_pch.cpp)
  target_link_libraries(q14_pch_app_test PRIVATE fmt::fmt GTest::gtest q14_app)
  target_precompile_headers(q14_pch_app_test PRIVATE ${Q14_PCH_HEADERS} <gtest/gtest.h>
    ${Q14_PCH_APP_HEADERS})
  q14_warnings(q14_pch_app_test)
  q14_test_optimization(q14_pch_app_test)
  # The same warning flags as every user: -Wpedantic changes what the compiler predefines.
  q14_warnings(q14_pch)
  q14_warnings(q14_pch_test)
  q14_test_optimization(q14_pch_test)
endif()

# q14_use_pch(target [TEST|APPTEST]): the target reuses the common precompiled header.
function(q14_use_pch target)
  if(NOT QUILLO14_PCH)
    return()
  endif()
  # fmt's definitions (FMT_SHARED) are part of the precompiled state: every user has them.
  target_link_libraries(${target} PRIVATE fmt::fmt)
  if("APPTEST" IN_LIST ARGN)
    target_precompile_headers(${target} REUSE_FROM q14_pch_app_test)
  elseif("TEST" IN_LIST ARGN)
    target_precompile_headers(${target} REUSE_FROM q14_pch_test)
  else()
    target_precompile_headers(${target} REUSE_FROM q14_pch)
  endif()
endfunction()
