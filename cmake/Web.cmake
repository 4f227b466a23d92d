# The browser build's libraries (Emscripten). Defines the same imported targets the desktop build
# finds through pkg-config and CMake packages, so the subsystem libraries link the same names:
# the C and C++ libraries come from scripts/web/deps.sh (Debian's source packages built with em++,
# cached outside the tree), the header-only ones from the machine's Debian packages, GL from
# Emscripten's GLES 3 headers, OpenAL from Emscripten itself, HTTP from emscripten_fetch.
if(NOT LOOPSNAKE_WEB_PREFIX OR NOT EXISTS "${LOOPSNAKE_WEB_PREFIX}/.complete")
  message(STATUS "Building the browser dependencies (scripts/web/deps.sh; cached)")
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/web/deps.sh
                  OUTPUT_VARIABLE deps_out RESULT_VARIABLE deps_rc)
  if(NOT deps_rc EQUAL 0)
    message(FATAL_ERROR "scripts/web/deps.sh failed (${deps_rc})")
  endif()
  string(STRIP "${deps_out}" deps_out)
  string(REGEX REPLACE ".*\n" "" deps_out "${deps_out}")
  set(LOOPSNAKE_WEB_PREFIX "${deps_out}" CACHE PATH "The browser dependencies' prefix" FORCE)
endif()
set(P ${LOOPSNAKE_WEB_PREFIX})
message(STATUS "Browser dependencies: ${P}")

# Header-only packages as Debian installs them, each through its own folder (the machine's
# /usr/include as a whole would bring the host's C library headers).
set(host_inc ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_inc})
foreach(d nlohmann spdlog fmt CLI glm stb)
  if(NOT EXISTS ${host_inc}/${d})
    file(CREATE_LINK /usr/include/${d} ${host_inc}/${d} SYMBOLIC)
  endif()
endforeach()

# libc++ 13 has the coroutines TS header only (engine/routines/Coroutine.h); clang 14 warns that
# its support goes in LLVM 15.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# Exceptions are caught in the game (parse errors); every unit is built with them on.
set(ls_web_exceptions -fexceptions)
add_compile_options(${ls_web_exceptions})
add_link_options(${ls_web_exceptions})

function(ls_web_target name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${A_INCLUDES})
  target_link_libraries(${name} INTERFACE ${A_LIBS})
  target_compile_definitions(${name} INTERFACE ${A_DEFINES})
  target_link_options(${name} INTERFACE ${A_LINK})
endfunction()

ls_web_target(PkgConfig::BULLET INCLUDES ${P}/include/bullet
              LIBS ${P}/lib/libBulletDynamics.a ${P}/lib/libBulletCollision.a ${P}/lib/libLinearMath.a)
ls_web_target(PkgConfig::EPOXY)  # GL comes from <GLES3/gl3.h> (engine/render/Gl.h)
ls_web_target(PkgConfig::X11)    # no X in a browser: the window never looks for a window manager
ls_web_target(PkgConfig::OPENAL LINK -lopenal)
ls_web_target(PkgConfig::SNDFILE INCLUDES ${P}/include LIBS ${P}/lib/libsndfile.a)
ls_web_target(PkgConfig::LIBZIP INCLUDES ${P}/include LIBS ${P}/lib/libzip.a ${P}/lib/libz.a)
ls_web_target(PkgConfig::CURL LINK -sFETCH=1)  # framework/resources/HttpLoader.cpp
ls_web_target(PkgConfig::STB INCLUDES ${host_inc}/stb ${host_inc})
ls_web_target(PkgConfig::FREETYPE)
ls_web_target(PkgConfig::IMGUI INCLUDES ${P}/include/imgui LIBS ${P}/lib/libimgui.a)
ls_web_target(SDL2::SDL2 INCLUDES ${P}/include/SDL2 LIBS ${P}/lib/libSDL2.a)
ls_web_target(nlohmann_json::nlohmann_json INCLUDES ${host_inc})
ls_web_target(fmt::fmt INCLUDES ${host_inc} DEFINES FMT_HEADER_ONLY)
ls_web_target(spdlog::spdlog INCLUDES ${host_inc} LIBS fmt::fmt)
ls_web_target(CLI11::CLI11 INCLUDES ${host_inc})
ls_web_target(ZLIB::ZLIB INCLUDES ${P}/include LIBS ${P}/lib/libz.a)
ls_web_target(OpenSSL::Crypto INCLUDES ${P}/include LIBS ${P}/lib/libcrypto.a)
ls_web_target(glm::glm INCLUDES ${host_inc})
ls_web_target(Threads::Threads)

# stb's implementations (Debian's libstb carries them on desktop).
add_library(ls_web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/StbImpl.c)
target_include_directories(ls_web_stb SYSTEM PRIVATE ${host_inc}/stb)
target_link_libraries(PkgConfig::STB INTERFACE ls_web_stb)
