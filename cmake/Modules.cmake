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

# The game: every other folder under src/ (core, snake, elements, screens, and each game folder
# added later). Its subsystems call each other along the directions in docs/architecture.md, so
# they form one library.
file(GLOB ls_game_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
     ${PROJECT_SOURCE_DIR}/src/*)
list(REMOVE_ITEM ls_game_dirs engine framework tables profile)
set(ls_game_folders)
foreach(d IN LISTS ls_game_dirs)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${d})
    list(APPEND ls_game_folders ${d})
  endif()
endforeach()
ls_library(ls_gameplay DIRS ${ls_game_folders} DEPS ls_profile ls_framework ls_tables)
