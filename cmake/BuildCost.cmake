# What keeps a cold build short on a small machine: precompiled headers shared per kind of
# target, unity builds, split debug info and a fast linker.

option(ILANYI_UNITY "Compile each target's sources in batches (unity build)" ON)
option(ILANYI_PCH "Precompile the heavy headers" ON)
set(CMAKE_UNITY_BUILD ${ILANYI_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
# moc reads only our own headers, none generated: it need not wait for the libraries linked.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# ilanyi_compile_alone(DIR FILE...) — files of the target made in DIR (paths from DIR) whose
# file-local names another file of that target uses too: each stays out of the unity batches.
function(ilanyi_compile_alone dir)
    list(TRANSFORM ARGN PREPEND ${dir}/)
    set_source_files_properties(${ARGN} DIRECTORY ${dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# How much debug info the objects carry where the build type asks for it: FULL, in .dwo files
# beside the objects (the linker does not copy them), or LINES, files and lines for stack traces
# only, which compiles in about two thirds of the time (scripts/test builds its trees so).
set(ILANYI_DEBUG_INFO FULL CACHE STRING "Debug info: FULL or LINES")
set_property(CACHE ILANYI_DEBUG_INFO PROPERTY STRINGS FULL LINES)
if(ILANYI_DEBUG_INFO STREQUAL "LINES")
    target_compile_options(ilanyi_options INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
else()
    target_compile_options(ilanyi_options INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
endif()
# lld 16 first: it also packs the relative relocations, which the program then reads at start.
find_program(ILANYI_LLD NAMES ld.lld HINTS /usr/lib/llvm-16/bin)
if(ILANYI_LLD)
    get_filename_component(lld_dir ${ILANYI_LLD} DIRECTORY)
    set(lld_options -B${lld_dir}/ -fuse-ld=lld)
    execute_process(COMMAND ${ILANYI_LLD} --version OUTPUT_VARIABLE lld_version)
    string(REGEX MATCH "LLD ([0-9]+)" lld_version "${lld_version}")
    if(CMAKE_MATCH_1 GREATER_EQUAL 15)
        list(APPEND lld_options -Wl,-z,pack-relative-relocs)
    endif()
    target_link_options(ilanyi_options INTERFACE ${lld_options})
endif()

# The headers of each kind and what they need. A target of a kind reuses the header that a
# small owner target (ilanyi_pch_<kind>) builds with the same flags.
set(ILANYI_PCH_CORE
    <algorithm> <filesystem> <functional> <map> <memory> <mutex> <optional> <span> <string>
    <string_view> <vector> <nlohmann/json.hpp>)
set(ILANYI_PCH_CORE_LIBS ilanyi_options nlohmann_json::nlohmann_json)
set(ILANYI_PCH_QT ${ILANYI_PCH_CORE} <QtCore> <QtGui>)
set(ILANYI_PCH_WIDGETS ${ILANYI_PCH_QT} <QtWidgets>)
set(ILANYI_PCH_TEST ${ILANYI_PCH_CORE} <gtest/gtest.h> <gmock/gmock.h>)
set(ILANYI_PCH_TEST_LIBS ${ILANYI_PCH_CORE_LIBS} GTest::gtest GTest::gmock)
set(ILANYI_PCH_BENCH ${ILANYI_PCH_CORE} <benchmark/benchmark.h>)
set(ILANYI_PCH_BENCH_LIBS ${ILANYI_PCH_CORE_LIBS} benchmark::benchmark)

# ilanyi_precompile(KIND TARGET...) — KIND is CORE, QT, WIDGETS, TEST or BENCH. GCC takes a header only
# with the macros it was built with: Qt's targets define one per Qt module they link, and the
# fuzz build adds flags to some libraries, so those build their own header.
function(ilanyi_precompile kind)
    if(NOT ILANYI_PCH)
        return()
    endif()
    set(shared ON)
    if(ILANYI_FUZZ OR kind MATCHES "^(QT|WIDGETS)$")
        set(shared OFF)
    endif()
    string(TOLOWER "ilanyi_pch_${kind}" owner)
    if(shared AND NOT TARGET ${owner})
        file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${owner}.cpp CONTENT "")
        add_library(${owner} OBJECT ${CMAKE_BINARY_DIR}/${owner}.cpp)
        set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
        target_link_libraries(${owner} PRIVATE ${ILANYI_PCH_${kind}_LIBS})
        target_precompile_headers(${owner} PRIVATE ${ILANYI_PCH_${kind}})
    endif()
    foreach(target ${ARGN})
        get_target_property(type ${target} TYPE)
        if(shared AND type STREQUAL "EXECUTABLE")
            # built like the owner's, as position-independent code rather than executable
            target_compile_options(${target} PRIVATE -fPIC)
        endif()
        if(shared)
            target_precompile_headers(${target} REUSE_FROM ${owner})
        else()
            target_precompile_headers(${target} PRIVATE ${ILANYI_PCH_${kind}})
        endif()
    endforeach()
endfunction()
