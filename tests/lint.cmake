# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The tree as it is committed: every C++ file as .clang-format lays it out (CHECK=format), and
# every shell script clean under shellcheck (CHECK=shell).
# Usage: cmake -DSOURCE_DIR=... -DCHECK=format|shell -P lint.cmake
set(folders app bench engine form panel qt tests tools web win32)
if(CHECK STREQUAL "format")
    set(patterns)
    foreach(folder IN LISTS folders)
        list(APPEND patterns "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
    endforeach()
    file(GLOB_RECURSE files ${patterns})
    set(command clang-format --dry-run -Werror --style=file)
elseif(CHECK STREQUAL "shell")
    set(patterns "${SOURCE_DIR}/.ci/*")
    foreach(folder IN LISTS folders)
        list(APPEND patterns "${SOURCE_DIR}/${folder}/*.sh")
    endforeach()
    file(GLOB_RECURSE files ${patterns})
    # The scripts in tools/ carry no ending; they are the ones that start with a shell's #!.
    file(GLOB tools "${SOURCE_DIR}/tools/*")
    foreach(tool IN LISTS tools)
        file(STRINGS "${tool}" first LIMIT_COUNT 1)
        if(first MATCHES "^#!.*(bash|sh)$")
            list(APPEND files "${tool}")
        endif()
    endforeach()
    # -x follows the files a script sources, so that what they define counts as used; notes
    # of style (info) are left to taste, and differ between shellcheck versions.
    set(command shellcheck -x --source-path=SCRIPTDIR --severity=warning)
else()
    message(FATAL_ERROR "CHECK must be format or shell, not '${CHECK}'")
endif()

list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "no files to check under ${SOURCE_DIR}")
endif()
list(GET command 0 tool)
find_program(found ${tool})
if(NOT found)
    message(FATAL_ERROR "${tool} is not installed (tools/test installs it)")
endif()
execute_process(COMMAND ${command} ${files} WORKING_DIRECTORY "${SOURCE_DIR}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${tool} finds fault with the files above (status ${status})")
endif()
message(STATUS "${tool}: ${count} files clean")
