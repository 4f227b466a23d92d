# Subsystem libraries, lowest first. A library may use only those listed before it.
ls_library(ls_engine_core DIRS engine/core engine/math engine/scene engine/time engine/routines
           engine/events engine/assets engine/platform engine/log
           DEPS nlohmann_json::nlohmann_json spdlog::spdlog fmt::fmt Threads::Threads)
ls_library(ls_engine_physics DIRS engine/physics DEPS ls_engine_core PkgConfig::BULLET)
ls_library(ls_engine_media DIRS engine/render engine/audio engine/input engine/ui engine/tween engine/localization
           DEPS ls_engine_core ls_engine_physics SDL2::SDL2 PkgConfig::EPOXY PkgConfig::OPENAL
                PkgConfig::SNDFILE PkgConfig::IMGUI PkgConfig::STB PkgConfig::FREETYPE glm::glm)
ls_library(ls_engine DIRS engine/app DEPS ls_engine_media)

ls_library(ls_tables DIRS tables DEPS ls_engine_core)
ls_library(ls_framework DIRS framework
           DEPS ls_engine PkgConfig::LIBZIP PkgConfig::CURL ZLIB::ZLIB OpenSSL::Crypto)
ls_library(ls_profile DIRS profile DEPS ls_engine_core ls_tables)
# The game's own subsystems call each other freely, so they form one library.
ls_library(ls_gameplay DIRS core snake elements screens slots services units
           DEPS ls_profile ls_framework ls_tables)
