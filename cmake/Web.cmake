# The browser build's libraries: the prefix that tools/web-libs built from Debian's source
# packages, under the target names the native build gets from pkg-config, so that the targets
# of CMakeLists.txt read the same in both builds.
set(SKYWAY_WEB_LIBS "" CACHE PATH "Install prefix printed by tools/web-libs")
if(NOT EXISTS "${SKYWAY_WEB_LIBS}/done")
  message(FATAL_ERROR "SKYWAY_WEB_LIBS must name the prefix that tools/web-libs printed")
endif()

function(skyway_web_library name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs "${SKYWAY_WEB_LIBS}/lib/lib${lib}.a")
  endforeach()
  target_link_libraries(PkgConfig::${name} INTERFACE ${libs})
endfunction()

skyway_web_library(SQLITE sqlite3)
target_include_directories(PkgConfig::SQLITE SYSTEM INTERFACE "${SKYWAY_WEB_LIBS}/include")
skyway_web_library(BULLET BulletDynamics BulletCollision LinearMath)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${SKYWAY_WEB_LIBS}/include/bullet")
skyway_web_library(SDL2 SDL2_ttf SDL2_mixer freetype SDL2)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${SKYWAY_WEB_LIBS}/include/SDL2")
add_library(skyway_fmt INTERFACE)
target_include_directories(skyway_fmt SYSTEM INTERFACE "${SKYWAY_WEB_LIBS}/include")
target_compile_definitions(skyway_fmt INTERFACE FMT_HEADER_ONLY)

# Header-only libraries come from the machine's Debian packages, copied apart so that the host's
# C library headers stay out of the browser build.
set(host_headers "${CMAKE_BINARY_DIR}/host-include")
file(COPY /usr/include/nlohmann /usr/include/stb DESTINATION "${host_headers}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_headers}")
add_library(Threads::Threads INTERFACE IMPORTED)

# libc++ 13 has only the experimental coroutine header; its use is chosen on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game throws and catches (track files, stored values): exceptions on, as natively.
add_compile_options(-fexceptions)
