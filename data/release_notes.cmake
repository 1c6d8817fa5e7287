# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Turns CHANGELOG.md, the one record of the releases, into the package's changelog (Debian's
# format, compressed) and the <releases> of the AppStream metadata, and gives the manual page
# the version and date of the newest release. The newest release must be the program's own
# version: the build stops when it is not, so a new version cannot ship without its entry.
# Run by data/CMakeLists.txt in script mode, with
#   CHANGELOG      CHANGELOG.md
#   VERSION        the project's version
#   MAINTAINER     "Name <address>", who signs the package's changelog entries
#   GZIP           gzip
#   METAINFO_IN    the metadata with a line "<!-- The build puts <releases> here ... -->"
#   METAINFO_OUT   the metadata with its releases
#   CHANGELOG_OUT  changelog.gz
#   MANPAGE_IN     the manual page with @CORVATEL_VERSION@ and @CORVATEL_DATE@
#   MANPAGE_OUT    corvatel.1.gz
#
# CHANGELOG.md: text before the first "## " heading is an introduction. Each release starts
# with "## VERSION (YYYY-MM-DD)"; under it come paragraphs and list items ("- " and lines
# indented by two spaces that continue them), separated as Markdown separates them.

cmake_minimum_required(VERSION 3.25)

# CMake lists split on ";" and nest on "[" and "]": those characters travel as control
# characters until the text is written.
string(ASCII 1 kSemicolon)
string(ASCII 2 kOpenBracket)
string(ASCII 3 kCloseBracket)
function(Restore text outVar)
    string(REPLACE "${kSemicolon}" ";" text "${text}")
    string(REPLACE "${kOpenBracket}" "[" text "${text}")
    string(REPLACE "${kCloseBracket}" "]" text "${text}")
    set(${outVar} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${CHANGELOG}" text)
string(REPLACE ";" "${kSemicolon}" text "${text}")
string(REPLACE "[" "${kOpenBracket}" text "${text}")
string(REPLACE "]" "${kCloseBracket}" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

# Each release i (0 = newest): release_<i>_version, _date, _blocks (a count), and its blocks
# _block_<j>_kind (P for a paragraph, L for a list item) and _block_<j>_text.
set(releases 0)
set(block "")  # the block a line continues, empty after a blank line
set(lineNumber 0)
foreach(line IN LISTS lines)
    math(EXPR lineNumber "${lineNumber} + 1")
    if(line MATCHES "^## ")
        if(NOT line MATCHES "^## ([0-9]+(\\.[0-9]+)*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
            message(FATAL_ERROR "${CHANGELOG}:${lineNumber}: a release heading is "
                                "\"## VERSION (YYYY-MM-DD)\", not \"${line}\"")
        endif()
        set(r ${releases})
        math(EXPR releases "${releases} + 1")
        set(release_${r}_version ${CMAKE_MATCH_1})
        set(release_${r}_year ${CMAKE_MATCH_3})
        set(release_${r}_month ${CMAKE_MATCH_4})
        set(release_${r}_day ${CMAKE_MATCH_5})
        set(release_${r}_date ${CMAKE_MATCH_3}-${CMAKE_MATCH_4}-${CMAKE_MATCH_5})
        set(release_${r}_blocks 0)
        set(block "")
    elseif(releases EQUAL 0)
        # The introduction.
    elseif(line MATCHES "^[ \t]*$")
        set(block "")
    elseif(line MATCHES "^- (.*)$" OR (block STREQUAL "" AND NOT line MATCHES "^ "))
        if(line MATCHES "^- (.*)$")
            set(kind L)
            set(words "${CMAKE_MATCH_1}")
        elseif(block STREQUAL "")
            set(kind P)
            set(words "${line}")
        endif()
        set(b ${release_${r}_blocks})
        math(EXPR release_${r}_blocks "${b} + 1")
        set(release_${r}_block_${b}_kind ${kind})
        set(release_${r}_block_${b}_text "${words}")
        set(block ${b})
    elseif(NOT block STREQUAL "")
        string(STRIP "${line}" words)
        string(APPEND release_${r}_block_${block}_text " ${words}")
    else()
        message(FATAL_ERROR "${CHANGELOG}:${lineNumber}: an indented line continues nothing")
    endif()
endforeach()

if(releases EQUAL 0)
    message(FATAL_ERROR "${CHANGELOG} has no release")
endif()
if(NOT release_0_version STREQUAL VERSION)
    message(FATAL_ERROR "the newest release in ${CHANGELOG} is ${release_0_version}, the "
                        "program's version (CMakeLists.txt) is ${VERSION}: add its entry")
endif()
math(EXPR last "${releases} - 1")
foreach(r RANGE ${last})
    if(release_${r}_blocks EQUAL 0)
        message(FATAL_ERROR "release ${release_${r}_version} in ${CHANGELOG} says nothing")
    endif()
    if(r GREATER 0)
        math(EXPR newer "${r} - 1")
        if(NOT release_${r}_version VERSION_LESS release_${newer}_version OR
           release_${r}_date STRGREATER release_${newer}_date)
            message(FATAL_ERROR "${CHANGELOG}: release ${release_${r}_version} "
                                "(${release_${r}_date}) comes after "
                                "${release_${newer}_version} (${release_${newer}_date}); "
                                "the newest comes first")
        endif()
    endif()
endforeach()

# Debian's changelog: an entry per release, its text wrapped to 80 columns, signed with the
# date in RFC 5322's form. A paragraph is a "*" item; list items after a paragraph are its
# "-" sub-items.
function(Wrap text first rest outVar)
    string(REPLACE " " ";" words "${text}")
    set(out "")
    set(line "${first}")
    set(fresh TRUE)
    foreach(word IN LISTS words)
        if(word STREQUAL "")
            continue()
        endif()
        string(LENGTH "${line} ${word}" length)
        if(fresh)
            string(APPEND line "${word}")
            set(fresh FALSE)
        elseif(length GREATER 80)
            string(APPEND out "${line}\n")
            set(line "${rest}${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    set(${outVar} "${out}${line}\n" PARENT_SCOPE)
endfunction()

# A release's day in RFC 5322's form. CHANGELOG.md gives days, not times; releases of one day
# are signed `hour` hours apart in the order they came, so that each entry is newer than the
# one before it, as Debian's changelog asks.
function(Rfc5322Date year month day hour outVar)
    # Sakamoto's method for the day of the week (0 = Sunday).
    math(EXPR m "${month}")
    math(EXPR d "${day}")
    set(y ${year})
    if(m LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR i "${m} - 1")
    list(GET offsets ${i} offset)
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${d}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekdayName)
    list(GET months ${i} monthName)
    if(hour LESS 10)
        set(hour "0${hour}")
    endif()
    set(${outVar} "${weekdayName}, ${day} ${monthName} ${year} ${hour}:00:00 +0000" PARENT_SCOPE)
endfunction()

set(debian "")
foreach(r RANGE ${last})
    string(APPEND debian "corvatel (${release_${r}_version}) unstable; urgency=medium\n\n")
    set(underParagraph FALSE)
    math(EXPR lastBlock "${release_${r}_blocks} - 1")
    foreach(b RANGE ${lastBlock})
        if(release_${r}_block_${b}_kind STREQUAL P)
            Wrap("${release_${r}_block_${b}_text}" "  * " "    " item)
            set(underParagraph TRUE)
        elseif(underParagraph)
            Wrap("${release_${r}_block_${b}_text}" "    - " "      " item)
        else()
            Wrap("${release_${r}_block_${b}_text}" "  * " "    " item)
        endif()
        string(APPEND debian "${item}")
    endforeach()
    # The older releases of the same day.
    set(sameDay 0)
    foreach(older RANGE ${r} ${last})
        if(older GREATER r AND release_${older}_date STREQUAL release_${r}_date)
            math(EXPR sameDay "${sameDay} + 1")
        endif()
    endforeach()
    Rfc5322Date(${release_${r}_year} ${release_${r}_month} ${release_${r}_day} ${sameDay} signed)
    string(APPEND debian "\n -- ${MAINTAINER}  ${signed}\n")
    if(r LESS last)
        string(APPEND debian "\n")
    endif()
endforeach()

# AppStream: a <release> per entry with its paragraphs and lists as the description.
function(XmlEscape text outVar)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${outVar} "${text}" PARENT_SCOPE)
endfunction()

set(xml "  <releases>\n")
foreach(r RANGE ${last})
    string(APPEND xml "    <release version=\"${release_${r}_version}\" "
                      "date=\"${release_${r}_date}\">\n      <description>\n")
    set(inList FALSE)
    math(EXPR lastBlock "${release_${r}_blocks} - 1")
    foreach(b RANGE ${lastBlock})
        XmlEscape("${release_${r}_block_${b}_text}" escaped)
        if(release_${r}_block_${b}_kind STREQUAL L)
            if(NOT inList)
                string(APPEND xml "        <ul>\n")
                set(inList TRUE)
            endif()
            string(APPEND xml "          <li>${escaped}</li>\n")
        else()
            if(inList)
                string(APPEND xml "        </ul>\n")
                set(inList FALSE)
            endif()
            string(APPEND xml "        <p>${escaped}</p>\n")
        endif()
    endforeach()
    if(inList)
        string(APPEND xml "        </ul>\n")
    endif()
    string(APPEND xml "      </description>\n    </release>\n")
endforeach()
string(APPEND xml "  </releases>\n")

file(READ "${METAINFO_IN}" metainfo)
string(FIND "${metainfo}" "  <!-- The build puts <releases> here" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${METAINFO_IN} has no line \"<!-- The build puts <releases> here\"")
endif()
string(SUBSTRING "${metainfo}" 0 ${at} head)
string(SUBSTRING "${metainfo}" ${at} -1 tail)
string(FIND "${tail}" "\n" end)
math(EXPR end "${end} + 1")
string(SUBSTRING "${tail}" ${end} -1 tail)
Restore("${xml}" xml)
file(WRITE "${METAINFO_OUT}" "${head}${xml}${tail}")

# Compressed as Debian wants them: at the highest level, without a name or time stamp.
function(Gzip text output)
    Restore("${text}" text)
    file(WRITE "${output}.plain" "${text}")
    execute_process(COMMAND "${GZIP}" -9 -n -c "${output}.plain" OUTPUT_FILE "${output}"
                    RESULT_VARIABLE status)
    file(REMOVE "${output}.plain")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip could not write ${output}")
    endif()
endfunction()

Gzip("${debian}" "${CHANGELOG_OUT}")

set(CORVATEL_VERSION ${VERSION})
set(CORVATEL_DATE ${release_0_date})
configure_file("${MANPAGE_IN}" "${MANPAGE_OUT}.page" @ONLY)
file(READ "${MANPAGE_OUT}.page" page)
file(REMOVE "${MANPAGE_OUT}.page")
Gzip("${page}" "${MANPAGE_OUT}")
