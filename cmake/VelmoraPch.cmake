# JUCE's headers can be parsed once per configuration instead of in every unit, into precompiled
# headers that every library, test and bench program reuses: two for JUCE (GCC and clang accept a
# precompiled header only where the position-independence flags match, and CMake compiles static
# libraries with -fPIC but programs with -fPIE) and one for test programs with GoogleTest's header.
#
# Off by default: with the build's debug information each header is about 350 MB, which every unit
# maps and reads. Measured one at a time, a GUI or test unit took 10-20 % less CPU from it, but a unit
# that needs little of JUCE half as much again; in a parallel build on eight cores, with memory and
# reads shared, the build as a whole was slower. VELMORA_PCH=ON builds with them, for a machine where
# that trade goes the other way.
option(VELMORA_PCH "Precompile JUCE's headers once per configuration" OFF)

set(VELMORA_PCH_HEADERS
    <juce_core/juce_core.h>
    <juce_events/juce_events.h>
    <juce_data_structures/juce_data_structures.h>
    <juce_cryptography/juce_cryptography.h>
    <juce_graphics/juce_graphics.h>
    <juce_gui_basics/juce_gui_basics.h>
    <juce_audio_basics/juce_audio_basics.h>
    <juce_audio_processors/juce_audio_processors.h>)

if(VELMORA_PCH)
    set(_velmora_pch_source "${PROJECT_BINARY_DIR}/velmora_pch.cpp")
    file(WRITE "${_velmora_pch_source}" "// Holds only the precompiled JUCE headers.\n")

    add_library(velmora_pch_pic OBJECT "${_velmora_pch_source}")
    set_target_properties(velmora_pch_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)

    # JUCE asks every dependant for position-independent code, which gives an object library
    # -fPIC; the -fPIE after it is the one the compiler keeps, as in a program's units.
    add_library(velmora_pch_pie OBJECT "${_velmora_pch_source}")
    set_target_properties(velmora_pch_pie PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(velmora_pch_pie PRIVATE -fPIE)

    # Test programs start from GoogleTest's header as well, with its own definitions.
    find_package(GTest REQUIRED)
    add_library(velmora_pch_test OBJECT "${_velmora_pch_source}")
    set_target_properties(velmora_pch_test PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(velmora_pch_test PRIVATE -fPIE)
    target_link_libraries(velmora_pch_test PRIVATE GTest::gtest)
    target_precompile_headers(velmora_pch_test PRIVATE <gtest/gtest.h>)

    foreach(donor velmora_pch_pic velmora_pch_pie velmora_pch_test)
        target_link_libraries(${donor} PRIVATE velmora_juce velmora_warnings)
        target_precompile_headers(${donor} PRIVATE ${VELMORA_PCH_HEADERS})
    endforeach()
endif()

# velmora_use_pch(target...): the target's units start from JUCE's precompiled headers. Only for
# targets that link JUCE through velmora_juce, whose flags the headers were built with.
# velmora_use_test_pch(target...): the same for GoogleTest programs, with GoogleTest's header too.
# A header the compiler refused would only make the build slow without a word: -Winvalid-pch says.
function(velmora_use_pch)
    if(NOT VELMORA_PCH)
        return()
    endif()
    foreach(target IN LISTS ARGN)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_precompile_headers(${target} REUSE_FROM velmora_pch_pie)
        else()
            target_precompile_headers(${target} REUSE_FROM velmora_pch_pic)
        endif()
        target_compile_options(${target} PRIVATE -Winvalid-pch)
    endforeach()
endfunction()

function(velmora_use_test_pch)
    if(NOT VELMORA_PCH)
        return()
    endif()
    foreach(target IN LISTS ARGN)
        target_precompile_headers(${target} REUSE_FROM velmora_pch_test)
        target_compile_options(${target} PRIVATE -Winvalid-pch)
    endforeach()
endfunction()
