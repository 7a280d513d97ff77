# Reads the layer table (src/layers.txt) so that each library sees only the headers of its own
# folder and of the libraries it links, and may link only libraries of a lower layer. An include
# or a link against the table then fails the configure or the build, not a review.

file(STRINGS "${PROJECT_SOURCE_DIR}/src/layers.txt" _velmora_layer_lines REGEX "^[^#].*:")
set(_velmora_layer 0)
foreach(line IN LISTS _velmora_layer_lines)
    string(REGEX REPLACE ":.*$" "" folders "${line}")
    string(REGEX MATCHALL "[a-z_]+" folders "${folders}")
    foreach(folder IN LISTS folders)
        set_property(GLOBAL PROPERTY VELMORA_LAYER_OF_${folder} ${_velmora_layer})
    endforeach()
    math(EXPR _velmora_layer "${_velmora_layer} + 1")
endforeach()

# The layer of a folder, or "" for a folder the table does not name.
function(velmora_layer_of folder out)
    get_property(layer GLOBAL PROPERTY VELMORA_LAYER_OF_${folder})
    set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# velmora_add_library(velmora_<folder> SOURCES ... LINKS ...): one static library per folder of
# src/. Its headers are reached as "<folder>/Name.h" through a directory that holds only that
# folder, so a library that does not link it cannot include them.
function(velmora_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    string(REGEX REPLACE "^velmora_" "" folder "${name}")
    velmora_layer_of(${folder} layer)
    if(layer STREQUAL "")
        message(FATAL_ERROR "${name}: src/${folder} is not in the layer table (src/layers.txt)")
    endif()
    foreach(link IN LISTS ARG_LINKS)
        if(link MATCHES "^velmora_(.+)$")
            velmora_layer_of(${CMAKE_MATCH_1} linked)
            if(NOT linked STREQUAL "" AND NOT linked LESS layer)
                message(FATAL_ERROR "${name} links ${link}, which is not in a lower layer (src/layers.txt)")
            endif()
        endif()
    endforeach()

    set(view "${PROJECT_BINARY_DIR}/layers/${folder}")
    file(MAKE_DIRECTORY "${view}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${view}/${folder}" SYMBOLIC)

    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${view}")
    target_link_libraries(${name} PUBLIC velmora_juce ${ARG_LINKS} PRIVATE velmora_warnings)
    velmora_use_pch(${name})
endfunction()
