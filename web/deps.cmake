# The libraries of the browser build: built by scripts/web from Debian's source packages into
# one prefix (PACHINKO_WEB_PREFIX), static, and wrapped in the targets the desktop build gets
# from pkg-config and CMake packages, so the engine's own CMake file stays one file.
set(PACHINKO_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries for the web")
if(NOT PACHINKO_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DPACHINKO_WEB_PREFIX (scripts/web sets it)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${PACHINKO_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${PACHINKO_WEB_PREFIX}")

function(web_library var name)
  find_library(${var} NAMES ${name} PATHS "${PACHINKO_WEB_PREFIX}/lib" NO_DEFAULT_PATH REQUIRED)
endfunction()
web_library(WEB_SDL2 SDL2)
web_library(WEB_SDL2_TTF SDL2_ttf)
web_library(WEB_SDL2_IMAGE SDL2_image)
web_library(WEB_SDL2_MIXER SDL2_mixer)
web_library(WEB_FREETYPE freetype)
web_library(WEB_WEBP webp)
web_library(WEB_Z z)
web_library(WEB_BOX2D box2d)

# Libraries after the ones that use them: the linker takes a static archive's members once.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE
  "${PACHINKO_WEB_PREFIX}/include/SDL2" "${PACHINKO_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${WEB_SDL2_TTF} ${WEB_FREETYPE} ${WEB_SDL2_IMAGE} ${WEB_WEBP} ${WEB_Z} ${WEB_SDL2_MIXER} ${WEB_SDL2})

add_library(box2d::box2d INTERFACE IMPORTED)
target_include_directories(box2d::box2d INTERFACE "${PACHINKO_WEB_PREFIX}/include")
target_link_libraries(box2d::box2d INTERFACE ${WEB_BOX2D})

# Headers only: scripts/web copies Debian's into the prefix, away from the host's /usr/include.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${PACHINKO_WEB_PREFIX}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${PACHINKO_WEB_PREFIX}/include")

# No threads in the browser build: nothing to link, and no -pthread that would need
# cross-origin isolation from the server.
add_library(Threads::Threads INTERFACE IMPORTED)
