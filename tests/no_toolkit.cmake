# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when the binary BINARY needs a Qt library, directly or through another library.
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${BINARY}" RESOLVED_DEPENDENCIES_VAR resolved
     UNRESOLVED_DEPENDENCIES_VAR unresolved)
foreach(library IN LISTS resolved unresolved)
    if(library MATCHES "libQt")
        message(SEND_ERROR "${BINARY} needs the toolkit: ${library}")
    endif()
endforeach()
list(LENGTH resolved found)
if(found EQUAL 0)
    message(SEND_ERROR "no libraries found for ${BINARY}: the check would see nothing")
endif()
