// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces the window's texts are drawn in: for every control of the layout table, the face
// Qt found is one of those its font setting asks for (form/faces.h) and one with Arial's
// metrics, never the last resort of other widths while a metric-compatible face is installed.
// CORVATEL_EXPECTED_FACE names the face the environment leaves as the first one installed
// (Liberation Sans on a Debian system; Arimo where a private font configuration hides
// Liberation). The face used is printed for the log.

#include <gtest/gtest.h>

#include <QRawFont>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "form/faces.h"
#include "form/layout.h"
#include "tests/widget_fixture.h"

namespace corvatel {
namespace {

class Faces : public UiTest {};

TEST_F(Faces, EveryTextInTheFirstInstalledFaceWithArialsMetrics) {
    const char* expected = std::getenv("CORVATEL_EXPECTED_FACE");
    ASSERT_NE(expected, nullptr) << "CORVATEL_EXPECTED_FACE names the face to expect";
    const RunningCalculator calculator = StartCalculator();
    std::string used;
    for (const LayoutEntry& entry : kLayout) {
        if (entry.Font == FontSetting::None) {
            continue;  // the form and the uncaptioned frame, which show no text of their own
        }
        QString name = QString::fromLatin1(NameOf(entry.Name));
        if (entry.Index >= 0) {
            name += QStringLiteral("(%1)").arg(entry.Index);
        }
        const QWidget* widget = calculator.Form()->objectName() == name
                                    ? calculator.Form()
                                    : calculator.Form()->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        // The face of the font file Qt draws with: QFontInfo may report the family asked for
        // where the font configuration makes another face its alias.
        const std::string family = QRawFont::fromFont(widget->font()).familyName().toStdString();
        SCOPED_TRACE(name.toStdString() + " is drawn in " + family);
        if (entry.Font != FontSetting::Banner) {
            used = family;
        }
        const auto faces = FacesOf(entry.Font);
        EXPECT_NE(std::find(faces.begin(), faces.end(), family), faces.end());
        EXPECT_NE(family, kUnmatchedFace);
        // The banner asks for Arial itself first (ttf-mscorefonts-installer, from contrib).
        if (!(entry.Font == FontSetting::Banner && family == "Arial")) {
            EXPECT_EQ(family, expected);
        }
    }
    std::printf("the window's texts are drawn in %s\n", used.c_str());
}

}  // namespace
}  // namespace corvatel
