# Layers the build enforces.
#
# Every layer target compiles against one include root of its own, build/include/<target>/, a tree
# of file links that mirrors the source tree but holds only what the layer may see: its own files
# and the public headers of the layers below it. An include of anything else ("game/..." from the
# engine, "engine/ui/..." from core, <SDL.h> from the game) is "No such file or directory".
#
# The layer's own sources are compiled from copies inside the tree (kept up to date by the build,
# with a #line naming the original), so a quoted include that searches the including file's
# folder starts inside the tree too: "../../game/X.h" finds nothing. Copies, not links, because
# ccache with a base folder resolves a linked source to its real path before compiling it;
# headers are reached through the tree's links, which the compiler never resolves.
#
# Sources stay globbed per folder: a new file joins its layer at the next configure (the globs use
# CONFIGURE_DEPENDS, so the build re-configures by itself).

set(LF_INCLUDE_TREE ${CMAKE_BINARY_DIR}/include)

# Files (relative to the project root) under `folders` (folders or single files) ending in .h/.cpp.
function(_lf_collect out)
    set(files)
    foreach(entry ${ARGN})
        if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${entry})
            file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
                 ${PROJECT_SOURCE_DIR}/${entry}/*.h ${PROJECT_SOURCE_DIR}/${entry}/*.cpp)
            list(APPEND files ${found})
        elseif(EXISTS ${PROJECT_SOURCE_DIR}/${entry})
            list(APPEND files ${entry})
        endif()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Builds the include root of `name`: a link for every header in `ARGN`, and nothing else but the
# copies of the layer's sources. Every link is made anew and anything not wanted goes (a link left
# over from an earlier layout must not keep a forbidden include working); the copies stay, so a
# re-configure does not rebuild the layer.
function(_lf_make_tree name sources)
    set(root ${LF_INCLUDE_TREE}/${name})
    if(EXISTS ${root})
        file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
        foreach(rel ${present})
            if(IS_SYMLINK ${root}/${rel} OR NOT rel IN_LIST sources)
                file(REMOVE ${root}/${rel})
            endif()
        endforeach()
    endif()
    foreach(rel ${ARGN})
        if(rel IN_LIST sources)
            continue()
        endif()
        get_filename_component(dir ${root}/${rel} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${rel} ${root}/${rel} SYMBOLIC)
    endforeach()
endfunction()

# lf_layer_tree(<name>
#     FOLDERS <folder or file>...   what the layer is made of
#     PRIVATE <folder or file>...   of those, headers only the layer itself sees
#     SEES <layer>...               layers below it (their public headers, and what they see)
#     SEES_PRIVATE <layer>...       layers whose private headers it sees too
#     SEES_FILES <file>...          single headers of a layer above that it may see
#     EXCLUDE <regex>...)           sources of FOLDERS left out of the layer
# Sets LF_<name>_SOURCES (the linked sources) and LF_<name>_ROOT in the caller's scope and records
# the layer for the layers above it.
function(lf_layer_tree name)
    cmake_parse_arguments(L "" "" "FOLDERS;PRIVATE;SEES;SEES_PRIVATE;SEES_FILES;EXCLUDE" ${ARGN})
    _lf_collect(own ${L_FOLDERS})
    foreach(rx ${L_EXCLUDE})
        list(FILTER own EXCLUDE REGEX "${rx}")
    endforeach()
    _lf_collect(private ${L_PRIVATE})
    set(headers ${own})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    set(public ${headers})
    if(private)
        list(REMOVE_ITEM public ${private})
    endif()

    # What the layers below expose, transitively.
    set(seen)
    set(visible ${own})
    foreach(dep ${L_SEES})
        get_property(depSeen GLOBAL PROPERTY LF_LAYER_SEEN_${dep})
        list(APPEND seen ${dep} ${depSeen})
    endforeach()
    list(REMOVE_DUPLICATES seen)
    foreach(dep ${seen})
        get_property(depPublic GLOBAL PROPERTY LF_LAYER_PUBLIC_${dep})
        get_property(depFiles GLOBAL PROPERTY LF_LAYER_SEES_FILES_${dep})
        list(APPEND visible ${depPublic} ${depFiles})
    endforeach()
    foreach(dep ${L_SEES_PRIVATE})
        get_property(depPrivate GLOBAL PROPERTY LF_LAYER_PRIVATE_${dep})
        list(APPEND visible ${depPrivate})
    endforeach()
    list(APPEND visible ${L_SEES_FILES})
    list(REMOVE_DUPLICATES visible)
    set(ownSources ${own})
    list(FILTER ownSources INCLUDE REGEX "\\.cpp$")
    _lf_make_tree(${name} "${ownSources}" ${visible})

    set_property(GLOBAL PROPERTY LF_LAYER_SEEN_${name} ${seen})
    set_property(GLOBAL PROPERTY LF_LAYER_PUBLIC_${name} ${public})
    set_property(GLOBAL PROPERTY LF_LAYER_PRIVATE_${name} ${private})
    set_property(GLOBAL PROPERTY LF_LAYER_SEES_FILES_${name} ${L_SEES_FILES})

    set(sources)
    foreach(rel ${ownSources})
        set(copy ${LF_INCLUDE_TREE}/${name}/${rel})
        add_custom_command(OUTPUT ${copy}
            COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/${rel} -DDST=${copy}
                    -P ${PROJECT_SOURCE_DIR}/cmake/LayerSource.cmake
            DEPENDS ${PROJECT_SOURCE_DIR}/${rel} ${PROJECT_SOURCE_DIR}/cmake/LayerSource.cmake
            VERBATIM)
        list(APPEND sources ${copy})
    endforeach()
    # The #line makes GCC take a coroutine frame or lambda in an anonymous namespace for one in a
    # header (-Wsubobject-linkage); the copies are the main files, the warning is spurious here.
    if(sources AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
    set(LF_${name}_SOURCES ${sources} PARENT_SCOPE)
    set(LF_${name}_ROOT ${LF_INCLUDE_TREE}/${name} PARENT_SCOPE)
endfunction()

# lf_layer(<target> <lf_layer_tree arguments>... [LINK <usage>...]): an object library of the
# layer's sources, compiled against its own include root only. LINK takes target_link_libraries
# arguments (the layers it sees, PUBLIC; the libraries it hides, PRIVATE).
function(lf_layer target)
    cmake_parse_arguments(L "" "" "LINK" ${ARGN})
    lf_layer_tree(${target} ${L_UNPARSED_ARGUMENTS})
    add_library(${target} OBJECT ${LF_${target}_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_include_directories(${target} PRIVATE ${LF_${target}_ROOT})
    if(L_LINK)
        target_link_libraries(${target} ${L_LINK})
    endif()
endfunction()

# Headers the game must never reach even through the compiler's default folders (GL and epoxy
# live in /usr/include): the layers above the engine put this folder first, so such an include
# stops with a message instead of compiling.
set(LF_FORBIDDEN_ROOT ${LF_INCLUDE_TREE}/_forbidden)
file(REMOVE_RECURSE ${LF_FORBIDDEN_ROOT})
foreach(header SDL.h SDL2/SDL.h SDL_opengl.h SDL2/SDL_opengl.h GL/gl.h GL/glext.h GLES3/gl3.h epoxy/gl.h
               bullet/btBulletDynamicsCommon.h bullet/btBulletCollisionCommon.h btBulletDynamicsCommon.h)
    file(WRITE ${LF_FORBIDDEN_ROOT}/${header}
         "#error \"the game sees engine types only: SDL, GL and Bullet stay inside engine/\"\n")
endforeach()

# lf_layer_probe(<name> LAYER <layer> PLACE <path> INCLUDE <include line> EXPECT <regex>): a CTest
# test "Layers.<name>" that compiles a one-line file placed at <path> inside <layer>'s include root
# with the layer's flags and passes only when the compiler rejects it with EXPECT.
function(lf_layer_probe name)
    cmake_parse_arguments(P "" "LAYER;PLACE;INCLUDE;EXPECT" "" ${ARGN})
    set(probeRoot ${LF_INCLUDE_TREE}/_probe_${name})
    file(REMOVE_RECURSE ${probeRoot})
    file(WRITE ${probeRoot}/${P_PLACE} "${P_INCLUDE}\n")
    get_target_property(layerRoot ${P_LAYER} INCLUDE_DIRECTORIES)
    add_library(lf_probe_${name} OBJECT EXCLUDE_FROM_ALL ${probeRoot}/${P_PLACE})
    target_include_directories(lf_probe_${name} PRIVATE ${layerRoot})
    target_link_libraries(lf_probe_${name} PRIVATE ${P_LAYER})
    add_test(NAME Layers.${name}
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target lf_probe_${name})
    set_tests_properties(Layers.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${P_EXPECT}"
                         RESOURCE_LOCK lf_build_dir)
endfunction()
