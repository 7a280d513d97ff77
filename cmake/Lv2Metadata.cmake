# Mends what JUCE's LV2 helper writes into the bundle's .ttl files, so that the metadata says what
# the plug-in is and passes lv2_validate. Run by the build after the helper, in script mode:
#   cmake -DBUNDLE=<folder> -DVERSION_MAJOR=2 -DVERSION_MINOR=1 -DVERSION_PATCH=0 -P Lv2Metadata.cmake
# Every step is safe to run twice: it leaves a file alone that already reads as mended, and stops
# the build when a file reads neither way (a framework that writes differently needs a look).

foreach(var BUNDLE VERSION_MAJOR VERSION_MINOR VERSION_PATCH)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "Lv2Metadata.cmake needs -D${var}=")
    endif()
endforeach()

# Replaces the first match of `pattern` in `text_var` by `replacement`, unless `done` (a plain
# text) is already there.
function(mend text_var file what pattern replacement done)
    set(text "${${text_var}}")
    string(FIND "${text}" "${done}" already)
    if(already GREATER -1)
        return()
    endif()
    string(REGEX MATCH "${pattern}" found "${text}")
    if(found STREQUAL "")
        message(FATAL_ERROR "${file}: cannot mend ${what}: the wrapper wrote something unexpected")
    endif()
    string(FIND "${text}" "${found}" at)
    string(LENGTH "${found}" length)
    string(SUBSTRING "${text}" 0 ${at} before)
    math(EXPR after_at "${at} + ${length}")
    string(SUBSTRING "${text}" ${after_at} -1 after)
    string(REGEX REPLACE "${pattern}" "${replacement}" mended "${found}")
    set(${text_var} "${before}${mended}${after}" PARENT_SCOPE)
endfunction()

# LV2 versions have a minor and a micro number only (the URI stands for the major version), and an
# odd one marks a development build. The release's version is kept readable and even: minor
# 10 x (10 x major + minor), micro 2 x patch, so 2.1.0 reads 210.0 and later releases compare newer.
# The exact version stays in doap:release's revision.
math(EXPR lv2_minor "10 * (10 * ${VERSION_MAJOR} + ${VERSION_MINOR})")
math(EXPR lv2_micro "2 * ${VERSION_PATCH}")

set(file "${BUNDLE}/dsp.ttl")
file(READ "${file}" text)
# doap:maintainer and doap:release belong to a doap:Project: the plug-in is one.
mend(text "${file}" "the plug-in's type" "\ta lv2:Plugin ;\n" "\ta lv2:Plugin , doap:Project ;\n"
    "\ta lv2:Plugin , doap:Project ;\n")
mend(text "${file}" "the version" "\tlv2:minorVersion [0-9]+ ;\n\tlv2:microVersion [0-9]+ ;\n"
    "\tlv2:minorVersion ${lv2_minor} ;\n\tlv2:microVersion ${lv2_micro} ;\n"
    "\tlv2:minorVersion ${lv2_minor} ;\n\tlv2:microVersion ${lv2_micro} ;\n")
file(WRITE "${file}" "${text}")

set(file "${BUNDLE}/ui.ttl")
file(READ "${file}" text)
# ui:noUserResize is a feature, not extension data; opts:interface is extension data, not a
# feature. The UI answers for both all the same: only the description changes.
mend(text "${file}" "the UI's extension data" "\t\topts:interface ,\n\t\tui:noUserResize ,\n\t\tui:resize ;\n"
    "\t\topts:interface ,\n\t\tui:resize ;\n" "\t\topts:interface ,\n\t\tui:resize ;\n")
mend(text "${file}" "the UI's optional features"
    "(\tlv2:optionalFeature\n\t\tui:[A-Za-z]+ ,\n)\t\topts:interface ,\n\t\topts:options ;\n"
    "\\1\t\topts:options ;\n" "\t\tui:resize ,\n\t\topts:options ;\n")
file(WRITE "${file}" "${text}")

set(file "${BUNDLE}/manifest.ttl")
file(READ "${file}" text)
string(REGEX MATCH "<([^>]*):preset1>" preset "${text}")
set(plugin_uri "${CMAKE_MATCH_1}")
if(plugin_uri STREQUAL "")
    message(FATAL_ERROR "${file}: no preset found")
endif()
# The plug-in's one program has no name of its own; a preset without a label shows as a blank
# line in a host's preset menu.
mend(text "${file}" "the preset's label" "\trdfs:label \"\" ;\n" "\trdfs:label \"Default\" ;\n"
    "\trdfs:label \"Default\" ;\n")
# The preset's state names the program by a property of the plug-in's own, which lv2_validate
# wants defined, with a label.
mend(text "${file}" "the prefixes" "@prefix xsd:   <http://www.w3.org/2001/XMLSchema#> .\n"
    "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n@prefix xsd:   <http://www.w3.org/2001/XMLSchema#> .\n"
    "@prefix rdf:   <")
string(FIND "${text}" "<${plugin_uri}:Program>\n\ta rdf:Property" defined)
if(defined EQUAL -1)
    string(APPEND text "<${plugin_uri}:Program>\n\ta rdf:Property ;\n\trdfs:label \"program\" ;\n"
        "\trdfs:comment \"The index of the plug-in's program that a preset selects.\" ;\n\trdfs:range xsd:int .\n")
endif()
file(WRITE "${file}" "${text}")
