# Every library comes from Debian packages (scripts/packages.txt) and is included as a system header.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Fonts: FreeType checks every read against the file, where stb_truetype trusts the file.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)
# giflib: animated GIF export of replays (engine/render/GifWriter).
find_package(GIF REQUIRED)

# stb: headers plus Debian's compiled implementations (libstb.a).
add_library(lf_stb INTERFACE)
target_include_directories(lf_stb SYSTEM INTERFACE /usr/include/stb)
target_link_libraries(lf_stb INTERFACE /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/libstb.a m)

# Mark imported include directories as system headers so -Wall -Wextra stays about our code.
function(lf_system_includes target)
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    if(dirs)
        set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
    endif()
endfunction()
foreach(t PkgConfig::BULLET PkgConfig::EPOXY PkgConfig::FREETYPE SDL2::SDL2 glm::glm nlohmann_json::nlohmann_json spdlog::spdlog CLI11::CLI11)
    if(TARGET ${t})
        lf_system_includes(${t})
    endif()
endforeach()

# The layers are object libraries, linked whole into every program, so the component
# registrations (static initialisers) are never dropped by the linker. An object library's objects
# reach only the programs that name it, hence the full lists.
function(lf_link_engine target)
    target_link_libraries(${target} PRIVATE ${LF_ENGINE_LAYERS})
endfunction()
function(lf_link_layers target)
    target_link_libraries(${target} PRIVATE lf_game lf_sdk_desktop ${LF_ENGINE_LAYERS})
endfunction()
