# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The engine and the panel are plain C++: no file of theirs may include a Qt header, and the
# engine may include nothing of ours outside engine/.
file(GLOB_RECURSE sources "${SOURCE_DIR}/engine/*" "${SOURCE_DIR}/panel/*")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "<Q[A-Za-z]*>|<Qt|\"Q[A-Za-z]*\\.h\"|qt_window\\.h")
            message(SEND_ERROR "${source} includes the toolkit: ${line}")
        endif()
        if(source MATCHES "/engine/" AND line MATCHES "\"(panel|form|qt|web|win32|app)/")
            message(SEND_ERROR "${source} reaches out of the engine: ${line}")
        endif()
    endforeach()
endforeach()
