# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The icon as a PNG of one size, rendered from its SVG at build time. Below 32 pixels the dish
# and the arcs of the full drawing blur, so those sizes come from small-icon.svg, drawn with
# fewer and thicker strokes.
# Usage: corvatel_icon_png(SIZE DIR VAR): renders DIR/SIZExSIZE/apps/<app id>.png, named in VAR.
find_program(CORVATEL_RSVG_CONVERT rsvg-convert REQUIRED)  # Debian package librsvg2-bin
function(corvatel_icon_png size root var)
    if(size LESS 32)
        set(drawing ${PROJECT_SOURCE_DIR}/data/small-icon.svg)
    else()
        set(drawing ${PROJECT_SOURCE_DIR}/data/${CORVATEL_APP_ID}.svg)
    endif()
    set(dir ${root}/${size}x${size}/apps)
    set(png ${dir}/${CORVATEL_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                       COMMAND ${CORVATEL_RSVG_CONVERT} --width ${size} --height ${size}
                               --output ${png} ${drawing}
                       DEPENDS ${drawing}
                       COMMENT "Rendering the ${size} px icon"
                       VERBATIM)
    set(${var} ${png} PARENT_SCOPE)
endfunction()
