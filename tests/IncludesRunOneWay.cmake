# cmake -DTOP=path/to/the/source -P IncludesRunOneWay.cmake
# Fails, naming the includes, when an include makes an arrow between folders
# that runs back up: a part of the program that includes a part it must not
# (the table below), or folders that include each other, straight or round a
# circle, at any depth (core/display and core/firmware, ui/app and
# ui/commands, core/ and core/numbers). The tests, benchmarks and fuzz
# targets may include what they test, and are not read.
#
# An include names its file from the top of the source ("core/Errors.h"),
# or, without a folder, a file beside the one that includes it (or one the
# build writes there, as uic's ui_Unit1.h).

cmake_minimum_required(VERSION 3.25)

if(NOT TOP)
    message(FATAL_ERROR "name the source folder: cmake -DTOP=... -P IncludesRunOneWay.cmake")
endif()

# The parts of the program and what each may include besides itself, from
# the bottom up: the display program's C (firmware/) includes only itself,
# the core only that program's table, the host the core, the front ends the
# host and the core or the core alone; "." is the window program's entry
# (Project1.cpp), the top.
set(parts firmware core host imagefile cli ui web .)
set(may_include_firmware)
set(may_include_core firmware)
set(may_include_host core)
set(may_include_imagefile core)
set(may_include_cli host core)
set(may_include_ui host core)
set(may_include_web core)
set(may_include_. ui host core)

# The folder of a path from the top: "core/display" for
# "core/display/DisplayModel.h", "." for "Project1.cpp".
function(folder_of path result)
    cmake_path(GET path PARENT_PATH folder)
    if(folder STREQUAL "")
        set(folder .)
    endif()
    set(${result} ${folder} PARENT_SCOPE)
endfunction()

# The part a folder belongs to: its first name.
function(part_of folder result)
    string(REGEX REPLACE "/.*" "" part "${folder}")
    set(${result} ${part} PARENT_SCOPE)
endfunction()

# Every source of the program, by the part it belongs to.
set(sources)
foreach(part IN LISTS parts)
    if(part STREQUAL ".")
        file(GLOB found RELATIVE ${TOP} ${TOP}/*.cpp ${TOP}/*.h)
    else()
        file(GLOB_RECURSE found RELATIVE ${TOP} ${TOP}/${part}/*.cpp ${TOP}/${part}/*.h ${TOP}/${part}/*.c)
    endif()
    if(NOT found)
        message(FATAL_ERROR "no sources found for ${part} under ${TOP}")
    endif()
    list(APPEND sources ${found})
endforeach()

# The arrows between folders: for each, the first include that makes it.
set(folders)
set(faults)
foreach(source IN LISTS sources)
    folder_of(${source} from)
    part_of(${from} from_part)
    string(MAKE_C_IDENTIFIER "${from}" from_id)
    list(APPEND folders ${from})
    file(STRINGS ${TOP}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
        if(included MATCHES "/")
            if(NOT EXISTS ${TOP}/${included})
                message(FATAL_ERROR "${source} includes ${included}, which is not a path from the top of ${TOP}")
            endif()
            folder_of(${included} to)
        else()
            set(to ${from})
        endif()
        if(to STREQUAL from)
            continue()
        endif()
        part_of(${to} to_part)
        if(NOT to_part STREQUAL from_part AND NOT to_part IN_LIST may_include_${from_part})
            list(TRANSFORM may_include_${from_part} APPEND / OUTPUT_VARIABLE allowed)
            list(JOIN allowed ", " allowed)
            if(allowed STREQUAL "")
                set(allowed "nothing")
            else()
                set(allowed "only ${allowed}")
            endif()
            list(APPEND faults "${source} includes ${included}: ${from_part}/ may include ${allowed} besides itself")
        endif()
        string(MAKE_C_IDENTIFIER "${to}" to_id)
        if(NOT to IN_LIST arrows_${from_id})
            list(APPEND arrows_${from_id} ${to})
            set(why_${from_id}__${to_id} "${source} includes ${included}")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES folders)

# The way from start to target along the arrows, one "a -> b (why)" a step;
# empty when there is none.
function(way_between start target result)
    set(queue ${start})
    set(seen ${start})
    while(queue)
        list(POP_FRONT queue folder)
        string(MAKE_C_IDENTIFIER "${folder}" folder_id)
        foreach(next IN LISTS arrows_${folder_id})
            if(next IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${next})
            list(APPEND queue ${next})
            string(MAKE_C_IDENTIFIER "${next}" next_id)
            set(before_${next_id} ${folder})
            if(next STREQUAL target)
                set(way)
                set(at ${target})
                while(NOT at STREQUAL start)
                    string(MAKE_C_IDENTIFIER "${at}" at_id)
                    set(previous ${before_${at_id}})
                    string(MAKE_C_IDENTIFIER "${previous}" previous_id)
                    list(PREPEND way "${previous} -> ${at} (${why_${previous_id}__${at_id}})")
                    set(at ${previous})
                endwhile()
                set(${result} "${way}" PARENT_SCOPE)
                return()
            endif()
        endforeach()
    endwhile()
    set(${result} "" PARENT_SCOPE)
endfunction()

# An arrow closes a circle when its end leads back to its start; each circle
# is told once, by the first of its arrows.
set(told)
foreach(from IN LISTS folders)
    string(MAKE_C_IDENTIFIER "${from}" from_id)
    foreach(to IN LISTS arrows_${from_id})
        if("${from} -> ${to}" IN_LIST told)
            continue()
        endif()
        way_between(${to} ${from} way_back)
        if(NOT way_back)
            continue()
        endif()
        string(MAKE_C_IDENTIFIER "${to}" to_id)
        set(circle "${from} -> ${to} (${why_${from_id}__${to_id}})" ${way_back})
        foreach(step IN LISTS circle)
            string(REGEX REPLACE " \\(.*" "" arrow "${step}")
            list(APPEND told "${arrow}")
        endforeach()
        list(JOIN circle "\n    " shown)
        list(APPEND faults "folders that include each other round a circle:\n    ${shown}")
    endforeach()
endforeach()

list(LENGTH sources source_count)
list(LENGTH folders folder_count)
if(faults)
    list(JOIN faults "\n  " shown)
    message(FATAL_ERROR "includes that run back up, of ${source_count} sources in ${folder_count} folders:\n  ${shown}")
endif()
message(STATUS "${source_count} sources in ${folder_count} folders: every include between folders runs one way")
