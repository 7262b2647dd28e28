# The libraries of the browser build, from the prefix scripts/web/build-deps.sh fills
# (JELLY_WEB_DEPS). Same target names as the desktop's packages, so the folders' CMake files
# stay as they are.
if(NOT JELLY_WEB_DEPS OR NOT EXISTS "${JELLY_WEB_DEPS}/.stamp")
  message(FATAL_ERROR "JELLY_WEB_DEPS must name the prefix scripts/web/build-deps.sh built; run ./web --build")
endif()
set(web_include "${JELLY_WEB_DEPS}/include")
set(web_lib "${JELLY_WEB_DEPS}/lib")

function(jelly_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs "${web_lib}/lib${lib}.a")
  endforeach()
  target_link_libraries(${target} INTERFACE ${libs} ${ARG_DEPS})
  target_include_directories(${target} SYSTEM INTERFACE ${web_include} ${ARG_INCLUDES})
  target_compile_definitions(${target} INTERFACE ${ARG_DEFINES})
endfunction()

jelly_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES "${web_include}/SDL2")
jelly_web_library(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf freetype DEPS SDL2::SDL2)
jelly_web_library(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer DEPS SDL2::SDL2)
jelly_web_library(SDL2_image::SDL2_image LIBS SDL2_image DEPS SDL2::SDL2)
jelly_web_library(box2d::box2d LIBS box2d)
jelly_web_library(bullet::bullet LIBS BulletDynamics BulletCollision LinearMath INCLUDES "${web_include}/bullet")
jelly_web_library(glm::glm)
jelly_web_library(nlohmann_json::nlohmann_json)
# Header-only logging: the page has no shared libraries to link.
jelly_web_library(spdlog::spdlog DEFINES FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
jelly_web_library(CLI11::CLI11)

# Settings, scene files and the command line report bad input by exception; Debian's emscripten
# ships its C++ runtime with JavaScript-based exception handling only (no wasm exceptions).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/compat")
