# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The layers below the bindings are plain C++: no file of the engine, the form or the panel may
# include a toolkit header. Each includes only its own layer and those below it: the engine
# nothing of ours outside engine/, the form nothing but form/, the panel no binding.
file(GLOB_RECURSE sources "${SOURCE_DIR}/engine/*" "${SOURCE_DIR}/form/*" "${SOURCE_DIR}/panel/*")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "<Q[A-Za-z]*>|<Qt|\"Q[A-Za-z]*\\.h\"|<emscripten|<windows\\.h>")
            message(SEND_ERROR "${source} includes a toolkit: ${line}")
        endif()
        if(source MATCHES "/engine/" AND line MATCHES "\"(form|panel|qt|web|win32|app)/")
            message(SEND_ERROR "${source} reaches out of the engine: ${line}")
        endif()
        if(source MATCHES "/form/" AND line MATCHES "\"(engine|panel|qt|web|win32|app)/")
            message(SEND_ERROR "${source} reaches out of the form: ${line}")
        endif()
        if(source MATCHES "/panel/" AND line MATCHES "\"(qt|web|win32|app)/")
            message(SEND_ERROR "${source} reaches into a binding: ${line}")
        endif()
    endforeach()
endforeach()
