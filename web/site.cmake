# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the page's static files beside corvatel.js (with its WebAssembly) in SITE: the page, its
# stylesheet, the manifest, the icons rendered from the program's SVG, the faces with their
# licence, and the service worker, whose cache is named after the version and the files'
# contents so that a new build replaces what a browser keeps.
set(PROJECT_VERSION ${VERSION})
set(PROJECT_DESCRIPTION ${DESCRIPTION})
# A build before the WebAssembly went into the script left it beside it.
file(REMOVE ${SITE}/corvatel.wasm)
configure_file(${SOURCE}/index.html.in ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)
configure_file(${SOURCE}/corvatel.css ${SITE}/corvatel.css COPYONLY)
configure_file(${SOURCE}/offline.js ${SITE}/offline.js COPYONLY)
configure_file(${DATA}/${APP_ID}.svg ${SITE}/icon.svg COPYONLY)
foreach(size IN ITEMS 192 512)
    execute_process(COMMAND ${RSVG_CONVERT} --width ${size} --height ${size}
                            --output ${SITE}/icon-${size}.png ${DATA}/${APP_ID}.svg
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(MAKE_DIRECTORY ${SITE}/fonts)
foreach(face IN ITEMS Regular Bold)
    configure_file(${FONTS}/LiberationSans-${face}.ttf ${SITE}/fonts/LiberationSans-${face}.ttf
                   COPYONLY)
endforeach()
configure_file(${FONT_LICENCE} ${SITE}/fonts/LICENSE COPYONLY)

# Cached on the first load: what the page needs to work. The faces are cached when the page
# asks for them (a system with Liberation Sans never does), and the manifest's bitmap icons
# are fetched by the browser that installs the page.
set(files ./ index.html corvatel.css corvatel.js offline.js manifest.webmanifest icon.svg)
set(CORVATEL_WEB_FILES "")
set(contents "")
foreach(name IN LISTS files)
    string(APPEND CORVATEL_WEB_FILES "'${name}', ")
    if(NOT name STREQUAL "./")
        file(MD5 ${SITE}/${name} digest)
        string(APPEND contents ${digest})
    endif()
endforeach()
string(REGEX REPLACE ", $" "" CORVATEL_WEB_FILES "${CORVATEL_WEB_FILES}")
string(MD5 stamp "${contents}")
string(SUBSTRING ${stamp} 0 12 CORVATEL_WEB_STAMP)
configure_file(${SOURCE}/service_worker.js.in ${SITE}/service_worker.js @ONLY)
