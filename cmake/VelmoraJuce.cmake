# The plug-in's shared-code library is the one place JUCE's modules are compiled. Every
# subsystem library, the tests and the benchmarks link it through `velmora_juce`, so they all
# see the same JUCE configuration and JUCE is built once per configuration.

set(VELMORA_LV2_URI "https://ferrowick.com/plugins/velmora")

# The maker's web site and support address, as the plug-in's description names them to hosts
# (VST3's factory information, the LV2 maintainer's foaf:homepage and foaf:mbox). Both must be
# absolute: an LV2 host resolves a relative one against the bundle, so an empty or bare address
# would name a file inside the bundle instead of the maker.
set(VELMORA_MAKER_SITE "https://ferrowick.com/" CACHE STRING "The maker's web site (an absolute address)")
set(VELMORA_SUPPORT_EMAIL "support@ferrowick.com" CACHE STRING "The maker's support e-mail address")
# The maker's online user guide, which Help opens when the bundle holds no guide PDF.
set(VELMORA_GUIDE_ADDRESS "https://ferrowick.com/velmora/guide/" CACHE STRING "The online user guide's address")

juce_add_plugin(Velmora
    PRODUCT_NAME "Velmora"
    COMPANY_NAME "Ferrowick"
    COMPANY_WEBSITE "${VELMORA_MAKER_SITE}"
    COMPANY_EMAIL "mailto:${VELMORA_SUPPORT_EMAIL}"
    BUNDLE_ID "com.ferrowick.velmora"
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE Frwk
    PLUGIN_CODE Vlmr
    FORMATS VST3 LV2
    LV2URI "${VELMORA_LV2_URI}"
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT TRUE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    NEEDS_CURL TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_compile_definitions(Velmora
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0)

# JUCE 7.0.5's GIF reader copies "the last two bytes of the previous block" before it has read a
# block, indexing two bytes before its buffer (inside the reader object; both bytes are overwritten
# before they are used). Linux reaches it whenever it builds the dragging-hand cursor, which the
# slot rows' grips show, so the bounds check would stop every sanitized run that hovers a grip on a
# real display. Only the graphics module is built without that one check.
if(VELMORA_SANITIZE)
    set_source_files_properties(${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp
        PROPERTIES COMPILE_OPTIONS -fno-sanitize=bounds)
endif()

target_link_libraries(Velmora
    PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_basics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_graphics
        juce::juce_events
        juce::juce_core
        juce::juce_data_structures
        juce::juce_cryptography
    PUBLIC
        juce::juce_recommended_config_flags)

# Debian's JUCE falls back to the plug-in's name for the LV2 URI before the wrapper reads the URI
# given above, so the manifest would name the plug-in by the relative URI <Velmora>, which LV2
# hosts read as a file inside the bundle, while the binary reports "Velmora": no host finds it.
# The wrapper gets the project's URI directly.
if(TARGET Velmora_LV2)
    target_compile_definitions(Velmora_LV2 PRIVATE "JucePlugin_LV2URI=\"${VELMORA_LV2_URI}\"")
endif()

add_library(velmora_juce INTERFACE)
target_link_libraries(velmora_juce INTERFACE Velmora)
target_include_directories(velmora_juce SYSTEM INTERFACE ${JUCE_MODULES_DIR})

# Product code gets JUCE's warning set; JUCE's own sources do not.
add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE -Wall -Wextra -Wshadow -Wno-missing-field-initializers)

if(NOT VELMORA_BUILD_PLUGIN)
    foreach(wrapper Velmora_VST3 Velmora_LV2 Velmora_lv2_helper Velmora_vst3_helper)
        if(TARGET ${wrapper})
            set_target_properties(${wrapper} PROPERTIES EXCLUDE_FROM_ALL TRUE)
        endif()
    endforeach()
endif()

# The release notes the What's New card reads sit in the bundle's resources folder: beside the
# binary folder of a VST3 bundle ("Contents/Resources"), beside the binary in a flat LV2 bundle.
set(VELMORA_RELEASE_NOTES ${PROJECT_SOURCE_DIR}/resources/release-notes.md)
add_custom_command(TARGET Velmora_VST3 POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:Velmora_VST3>/../Resources"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_RELEASE_NOTES} "$<TARGET_FILE_DIR:Velmora_VST3>/../Resources/")
add_custom_command(TARGET Velmora_LV2 POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "$<TARGET_FILE_DIR:Velmora_LV2>/Resources"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_RELEASE_NOTES} "$<TARGET_FILE_DIR:Velmora_LV2>/Resources/")

# JUCE's LV2 helper writes the bundle's .ttl files after the link; the metadata is then mended (the
# plug-in as a doap:Project, the UI's features and extension data, a named preset, an LV2 version
# that reads as the release) so that it passes lv2_validate.
add_custom_command(TARGET Velmora_LV2 POST_BUILD
    COMMAND ${CMAKE_COMMAND} "-DBUNDLE=$<TARGET_FILE_DIR:Velmora_LV2>" -DVERSION_MAJOR=${PROJECT_VERSION_MAJOR}
        -DVERSION_MINOR=${PROJECT_VERSION_MINOR} -DVERSION_PATCH=${PROJECT_VERSION_PATCH}
        -P ${PROJECT_SOURCE_DIR}/cmake/Lv2Metadata.cmake
    VERBATIM)
