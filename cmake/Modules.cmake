# Subsystem libraries, lowest first. A library may use only those listed before it.
ls_library(ls_engine_core DIRS engine/core engine/math engine/scene engine/time engine/routines
           engine/events engine/assets engine/platform engine/log
           DEPS nlohmann_json::nlohmann_json spdlog::spdlog fmt::fmt Threads::Threads)
ls_library(ls_engine_physics DIRS engine/physics DEPS ls_engine_core PkgConfig::BULLET)
ls_library(ls_engine_media DIRS engine/render engine/audio engine/input engine/ui engine/tween engine/localization
           DEPS ls_engine_core ls_engine_physics SDL2::SDL2 PkgConfig::EPOXY PkgConfig::X11 PkgConfig::OPENAL
                PkgConfig::SNDFILE PkgConfig::IMGUI PkgConfig::STB PkgConfig::FREETYPE glm::glm)
# The whole platform under one name.
add_library(ls_engine INTERFACE)
target_link_libraries(ls_engine INTERFACE ls_engine_media)

ls_library(ls_tables DIRS tables DEPS ls_engine_core)
ls_library(ls_framework DIRS framework
           DEPS ls_engine PkgConfig::LIBZIP PkgConfig::CURL ZLIB::ZLIB OpenSSL::Crypto)
ls_library(ls_profile DIRS profile DEPS ls_engine_core ls_tables)

# The game: one library per line of cmake/layers.txt, lowest first; each links the one before it,
# the lowest links the platform. A folder's sources are its own .cpp files (the folders under
# screens/ are layers of their own). scripts/check-layers.py checks the include lines against the
# same order; the link refuses a lower library's use of an upper one's symbols.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/layers.txt ls_layer_lines)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/layers.txt)
set(ls_below ls_profile ls_framework ls_tables)
set(ls_layer_folders)
set(ls_game_folders)  # the top folders of the game (tests/<folder>/ are the game's tests)
foreach(line IN LISTS ls_layer_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(REGEX MATCHALL "[^ \t]+" words "${line}")
  if(NOT words)
    continue()
  endif()
  list(POP_FRONT words name)
  ls_library(${name} FLAT DIRS ${words} DEPS ${ls_below})
  list(APPEND ls_layer_folders ${words})
  set(ls_below ${name})
  foreach(d IN LISTS words)
    string(REGEX REPLACE "/.*" "" top "${d}")
    list(APPEND ls_game_folders ${top})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES ls_game_folders)
# A game folder with sources and no place in the table would build into nothing.
file(GLOB_RECURSE ls_game_sources RELATIVE ${PROJECT_SOURCE_DIR}/src CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
foreach(f IN LISTS ls_game_sources)
  get_filename_component(d ${f} DIRECTORY)
  if(NOT d MATCHES "^(engine|framework|tables|profile)(/|$)" AND NOT d IN_LIST ls_layer_folders)
    message(FATAL_ERROR "src/${f}: its folder src/${d} has no place in cmake/layers.txt")
  endif()
endforeach()
# The whole game under one name.
add_library(ls_gameplay INTERFACE)
target_link_libraries(ls_gameplay INTERFACE ${ls_below})
