#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# One record of the releases, CHANGELOG.md, and one version, the project's: the build's
# changelog.gz (Debian's format), the AppStream metadata's <releases> and the manual page all
# say what CHANGELOG.md says, release for release, and the newest release is the program's
# version. The compressed files are as Debian wants them: gzip at its highest level, without a
# name or time stamp.
# Usage: release_notes_test.sh SOURCE_DIR BUILD_DIR APP_ID VERSION
set -uo pipefail
exec /usr/bin/python3 - "$@" <<'PY'
import datetime
import email.utils
import gzip
import re
import sys
import xml.etree.ElementTree as ET

source, build, app_id, version = sys.argv[1:]
failures = []


def fail(message):
    failures.append(message)


def words(text):
    return " ".join(text.split())


# CHANGELOG.md, read here on its own: releases as (version, date, [texts of its blocks]).
releases = []
block = None
for line in open(f"{source}/CHANGELOG.md", encoding="utf-8"):
    line = line.rstrip("\n")
    heading = re.fullmatch(r"## (\S+) \((\d{4}-\d{2}-\d{2})\)", line)
    if heading:
        releases.append((heading[1], heading[2], []))
        block = None
    elif not releases:
        continue
    elif not line.strip():
        block = None
    elif line.startswith("- ") or block is None:
        releases[-1][2].append(line[2:] if line.startswith("- ") else line)
        block = len(releases[-1][2]) - 1
    else:
        releases[-1][2][block] += " " + line.strip()
if not releases:
    sys.exit("FAIL: CHANGELOG.md has no release")
if releases[0][0] != version:
    fail(f"the newest release in CHANGELOG.md is {releases[0][0]}, the program is {version}")


def gzip_is_debian_style(path):
    header = open(path, "rb").read(10)
    if header[:2] != b"\x1f\x8b":
        fail(f"{path} is not gzip")
    elif header[3] & 0x08 or header[4:8] != b"\0\0\0\0":
        fail(f"{path} keeps a file name or a time stamp (gzip -n)")
    elif header[8] != 2:
        fail(f"{path} is not compressed at gzip's highest level (gzip -9)")


# The package's changelog: an entry per release, in order, signed on the release's date.
changelog = f"{build}/data/changelog.gz"
gzip_is_debian_style(changelog)
text = gzip.open(changelog, "rt", encoding="utf-8").read()
entries = re.findall(r"^corvatel \(([^)]+)\) unstable; urgency=medium\n\n(.*?)\n\n -- (.+?)  ([^\n]+)$",
                     text, re.M | re.S)
if [e[0] for e in entries] != [r[0] for r in releases]:
    fail("changelog.gz has the releases %s, CHANGELOG.md %s"
         % ([e[0] for e in entries], [r[0] for r in releases]))
for (number, date, blocks), (_, body, signer, signed) in zip(releases, entries):
    when = email.utils.parsedate_to_datetime(signed)
    if when.date().isoformat() != date or not signed.startswith(when.strftime("%a, ")):
        fail(f"changelog.gz signs {number} on '{signed}', CHANGELOG.md dates it {date}")
    if not re.fullmatch(r"[^<>]+ <[^<>@\s]+@[^<>@\s]+>", signer):
        fail(f"changelog.gz's {number} is signed by '{signer}'")
    items = re.split(r"^\s+[*-] ", body, flags=re.M)[1:]
    if [words(i) for i in items] != [words(b) for b in blocks]:
        fail(f"changelog.gz's {number} says {items}, CHANGELOG.md {blocks}")
# Each entry is signed after the one before it, releases of one day too (Debian asks it).
signed_at = [email.utils.parsedate_to_datetime(entry[3]) for entry in entries]
if any(newer <= older for newer, older in zip(signed_at, signed_at[1:])):
    fail("changelog.gz signs an entry no later than the one before it: %s"
         % [entry[3] for entry in entries])
for line in text.splitlines():
    if len(line) > 80 and not line.startswith(" -- "):  # the signature may run on
        fail(f"changelog.gz has a line longer than 80 columns: '{line}'")

# The metadata's releases, each with CHANGELOG.md's paragraphs and items.
root = ET.parse(f"{build}/data/{app_id}.metainfo.xml").getroot()
if root.findtext("project_license") != "GPL-3.0-or-later":
    fail("the metadata's project licence is %r" % root.findtext("project_license"))
shown = root.findall("releases/release")
if [(r.get("version"), r.get("date")) for r in shown] != [r[:2] for r in releases]:
    fail("the metadata has the releases %s, CHANGELOG.md %s"
         % ([(r.get("version"), r.get("date")) for r in shown], [r[:2] for r in releases]))
for release, (number, _, blocks) in zip(shown, releases):
    description = release.find("description")
    texts = [] if description is None else [words("".join(e.itertext()))
                                            for e in description.iter() if e.tag in ("p", "li")]
    if texts != [words(b) for b in blocks]:
        fail(f"the metadata's release {number} says {texts}, CHANGELOG.md {blocks}")

# The manual page: the program's version and the newest release's date.
page = f"{build}/data/corvatel.1.gz"
gzip_is_debian_style(page)
th = [l for l in gzip.open(page, "rt", encoding="utf-8") if l.startswith(".TH ")]
expected = f'.TH CORVATEL 1 "{releases[0][1]}" "Corvatel {version}" "User Commands"\n'
if th != [expected]:
    fail(f"the manual page's title line is {th}, not {expected!r}")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
if not failures:
    print("changelog.gz, the metadata and the manual page follow CHANGELOG.md: "
          + ", ".join(f"{r[0]} ({r[1]})" for r in releases))
sys.exit(1 if failures else 0)
PY
