#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop entry and the AppStream metadata pass their validators with no error and no
# warning, and agree with each other, with the icon and with the program: its id, its binary
# and its version.
# Usage: validate_test.sh SOURCE_DIR APP_ID VERSION METAINFO (the build's, with its releases)
set -uo pipefail
source=$1 id=$2 version=$3 metainfo=$4
desktop=$source/data/$id.desktop
icon=$source/data/$id.svg
fail=0
failed() { echo "FAIL: $*" >&2; fail=1; }

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (Debian packages desktop-file-utils, appstream)"
        exit 77
    fi
done

# desktop-file-validate prints errors and warnings, and hints (suggestions only).
report=$(desktop-file-validate "$desktop" 2>&1)
status=$?
[ -n "$report" ] && echo "$report"
if [ $status -ne 0 ] || grep -qE ': (error|warning): ' <<<"$report"; then
    failed "desktop-file-validate rejects $desktop"
fi

# appstreamcli fails on errors and warnings; infos and pedantic remarks are shown only. One
# warning is accepted, by name: the project has no homepage yet, and one cannot be invented.
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)
status=$?
echo "$report"
rejected=$(grep -E '^[EW]: ' <<<"$report" | grep -vE '^W: [^ ]+ url-homepage-missing( |$)')
if [ -n "$rejected" ] || { [ $status -ne 0 ] && ! grep -qE '^W: [^ ]+ url-homepage-missing' <<<"$report"; }; then
    failed "appstreamcli rejects $metainfo${rejected:+: $rejected}"
fi

key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
[ "$(key Type)" = Application ] || failed "the desktop entry is not an application"
[ "$(key Exec | cut -d' ' -f1)" = corvatel ] || failed "the desktop entry runs '$(key Exec)'"
[ "$(key Icon)" = "$id" ] || failed "the desktop entry's icon is '$(key Icon)', not $id"
[ "$(key StartupWMClass)" = Corvatel ] ||
    failed "the desktop entry expects the window class '$(key StartupWMClass)'"

# The metadata, read with the system's Python: no third-party module.
/usr/bin/python3 - "$metainfo" "$id" "$version" "$icon" <<'PY' || fail=1
import sys
import xml.etree.ElementTree as ET

metainfo, app_id, version, icon = sys.argv[1:]
failures = []
root = ET.parse(metainfo).getroot()
if root.tag != "component" or root.get("type") != "desktop-application":
    failures.append("the metadata is not a desktop application's")
if root.findtext("id") != app_id:
    failures.append("the metadata's id is %r" % root.findtext("id"))
launchable = root.find("launchable[@type='desktop-id']")
if launchable is None or launchable.text != app_id + ".desktop":
    failures.append("the metadata does not launch %s.desktop" % app_id)
if root.findtext("provides/binary") != "corvatel":
    failures.append("the metadata provides the binary %r" % root.findtext("provides/binary"))
releases = [r.get("version") for r in root.findall("releases/release")]
if not releases or releases[0] != version:
    failures.append("the newest release in the metadata is %r, the program is %s"
                    % (releases[0] if releases else None, version))
svg = ET.parse(icon).getroot()
if svg.tag != "{http://www.w3.org/2000/svg}svg" or svg.get("viewBox") is None:
    failures.append("the icon is not a scalable SVG")
for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
PY

[ $fail -eq 0 ] && echo "the desktop entry and the metadata are valid and agree"
exit $fail
