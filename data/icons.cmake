# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's icon as PNGs rendered from its SVG at every size a desktop shows, into
# CORVATEL_ICON_DIR/<size>x<size>/apps/, built by the target corvatel_icons. The desktop
# installs them beside the SVG; the window carries them as its own icon, so that the program
# needs no SVG support at run time. Below 32 pixels the dish and the arcs of the full drawing
# blur, so those sizes come from small-icon.svg, drawn with fewer and thicker strokes.
find_program(CORVATEL_RSVG_CONVERT rsvg-convert REQUIRED)  # Debian package librsvg2-bin
set(CORVATEL_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(CORVATEL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(CORVATEL_ICON_PNGS "")
foreach(size IN LISTS CORVATEL_ICON_SIZES)
    if(size LESS 32)
        set(drawing ${CMAKE_CURRENT_LIST_DIR}/small-icon.svg)
    else()
        set(drawing ${CMAKE_CURRENT_LIST_DIR}/${CORVATEL_APP_ID}.svg)
    endif()
    set(dir ${CORVATEL_ICON_DIR}/${size}x${size}/apps)
    set(png ${dir}/${CORVATEL_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                       COMMAND ${CORVATEL_RSVG_CONVERT} --width ${size} --height ${size}
                               --output ${png} ${drawing}
                       DEPENDS ${drawing}
                       COMMENT "Rendering the ${size} px icon"
                       VERBATIM)
    list(APPEND CORVATEL_ICON_PNGS ${png})
endforeach()
add_custom_target(corvatel_icons DEPENDS ${CORVATEL_ICON_PNGS})
