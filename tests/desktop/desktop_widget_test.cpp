// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the desktop: it carries the program's icon, and it follows the desktop's
// palette, light or dark (Breeze Dark, qt6ct's "darker", Adwaita dark, each in the colours Qt
// is handed by that desktop), at start-up and when the desktop switches. Labels show the
// window's face and text; a warning shows a control's own colours swapped; every control's
// outline stands out from the window at least 3:1.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form/layout.h"
#include "panel/panel.h"
#include "qt/qt_window.h"
#include "tests/desktop/dark_palette.h"
#include "tests/widget_fixture.h"

namespace corvatel {
namespace {

constexpr QPalette::ColorGroup kShownGroups[] = {QPalette::Active, QPalette::Inactive};

// WCAG 2.1: a control's boundary stands out at least 3:1 from what is around it.
constexpr double kOutlineContrast = 3.0;

std::string Str(const QString& text) {
    return text.toStdString();
}

std::string Str(const QColor& colour) {
    return colour.name().toStdString();
}

// WCAG 2.1's relative luminance and contrast ratio.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most common colour of a run of pixels.
QRgb CommonColour(const std::vector<QRgb>& pixels) {
    std::map<QRgb, int> counts;
    for (QRgb pixel : pixels) {
        ++counts[pixel & 0xffffff];
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// How a control's outline stands out from the colour around it: on each side of its
// rectangle, the best of the three outermost rings (a bevel draws its edge in one of them),
// each read by its most common colour; the weakest side counts.
double OutlineContrast(const QImage& image, const QRect& rect, const QColor& around) {
    double weakest = 21;
    for (int side = 0; side < 4; ++side) {
        double best = 1;
        for (int ring = 0; ring < 3; ++ring) {
            const QRect r = rect.adjusted(ring, ring, -ring, -ring);
            std::vector<QRgb> pixels;
            const bool across = side < 2;  // top and bottom run across
            const int from = (across ? r.left() : r.top()) + 2;
            const int to = (across ? r.right() : r.bottom()) - 2;
            for (int i = from; i <= to; ++i) {
                const QPoint at = side == 0   ? QPoint(i, r.top())
                                  : side == 1 ? QPoint(i, r.bottom())
                                  : side == 2 ? QPoint(r.left(), i)
                                              : QPoint(r.right(), i);
                pixels.push_back(image.pixel(at));
            }
            if (!pixels.empty()) {
                best = std::max(best, Contrast(QColor(CommonColour(pixels)), around));
            }
        }
        weakest = std::min(weakest, best);
    }
    return weakest;
}

// The outlined parts of a control, in its own coordinates: a check box's square, a slider's
// arrow buttons and thumb, or the whole of a box, the combo box or a button.
std::vector<std::pair<std::string, QRect>> OutlinedParts(QWidget* widget) {
    const std::string name = Str(widget->objectName());
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(check);
        return {{name + " square",
                 check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check)}};
    }
    if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        const QStyleOptionSlider option = ScrollBarOption(bar);
        std::vector<std::pair<std::string, QRect>> parts;
        for (const auto& [part, what] : {std::pair{QStyle::SC_ScrollBarSubLine, " left arrow"},
                                         std::pair{QStyle::SC_ScrollBarAddLine, " right arrow"},
                                         std::pair{QStyle::SC_ScrollBarSlider, " thumb"}}) {
            parts.emplace_back(name + what, bar->style()->subControlRect(QStyle::CC_ScrollBar,
                                                                         &option, part, bar));
        }
        return parts;
    }
    return {{name, widget->rect()}};
}

class DesktopTest : public UiTest {
  protected:
    void SetUp() override { Light = QApplication::palette(); }

    void TearDown() override {
        Main.reset();
        SwitchPalette(Light);
    }

    void Start() {
        auto window = std::make_unique<QtWindow>();
        Window = window.get();
        Main = std::make_unique<Panel>(std::move(window));
        Main->Run();
        QApplication::processEvents();
    }

    QWidget* Get(ControlKey control) const { return Window->Widget(control); }

    // As the desktop does: the change reaches the widgets through the event loop.
    static void SwitchPalette(const QPalette& palette) {
        QApplication::setPalette(palette);
        QApplication::processEvents();
    }

    // Dish mode shows the moon-beam warning, and flags the beams narrower than the moon.
    void DishMode(bool on) {
        auto* mode = qobject_cast<QCheckBox*>(Get({Ctl::Check2}));
        ASSERT_NE(mode, nullptr);
        mode->setChecked(on);
        QApplication::processEvents();
    }

    // Every label but the warning shows the desktop's window face and its text.
    void ExpectLabelsFollow(const QPalette& desktop) const {
        for (const LayoutEntry& entry : kLayout) {
            if (entry.Type != Kind::Label || entry.Name == Ctl::Label8) {
                continue;
            }
            const QWidget* label = Get({entry.Name, entry.Index});
            SCOPED_TRACE(Str(label->objectName()));
            for (QPalette::ColorGroup group : kShownGroups) {
                EXPECT_EQ(Str(label->palette().color(group, QPalette::Window)),
                          Str(desktop.color(group, QPalette::Window)));
                EXPECT_EQ(Str(label->palette().color(group, QPalette::WindowText)),
                          Str(desktop.color(group, QPalette::WindowText)));
            }
        }
    }

    // The readouts show the desktop's base and text colours; so do the antenna boxes, except
    // where `swapped` says a band is flagged, which shows them the other way round.
    void ExpectBoxesFollow(const QPalette& desktop, const std::vector<int>& swapped = {}) const {
        for (const LayoutEntry& entry : kLayout) {
            if (entry.Type != Kind::TextBox) {
                continue;
            }
            const QWidget* box = Get({entry.Name, entry.Index});
            SCOPED_TRACE(Str(box->objectName()));
            const bool swap = entry.Name == Ctl::Text9 && std::find(swapped.begin(), swapped.end(),
                                                                    entry.Index) != swapped.end();
            for (QPalette::ColorGroup group : kShownGroups) {
                const QColor base = desktop.color(group, QPalette::Base);
                const QColor text = desktop.color(group, QPalette::Text);
                EXPECT_EQ(Str(box->palette().color(group, QPalette::Base)),
                          Str(swap ? text : base));
                EXPECT_EQ(Str(box->palette().color(group, QPalette::Text)),
                          Str(swap ? base : text));
            }
        }
    }

    // The warning: the window's face and text swapped.
    void ExpectWarningSwapped(const QPalette& desktop) const {
        const QWidget* warning = Get({Ctl::Label8});
        for (QPalette::ColorGroup group : kShownGroups) {
            EXPECT_EQ(Str(warning->palette().color(group, QPalette::Window)),
                      Str(desktop.color(group, QPalette::WindowText)));
            EXPECT_EQ(Str(warning->palette().color(group, QPalette::WindowText)),
                      Str(desktop.color(group, QPalette::Window)));
        }
    }

    // Every control's outline against the window's face, as drawn.
    void ExpectOutlinesStandOut(const QPalette& desktop) const {
        const QImage image = Window->Form()->grab().toImage();
        const QColor around = desktop.color(QPalette::Active, QPalette::Window);
        for (const LayoutEntry& entry : kLayout) {
            if (entry.Type == Kind::Label || entry.Type == Kind::Frame) {
                continue;  // no outline of their own
            }
            QWidget* widget = Get({entry.Name, entry.Index});
            for (const auto& [part, rect] : OutlinedParts(widget)) {
                const QRect inForm(widget->mapTo(Window->Form(), rect.topLeft()), rect.size());
                EXPECT_GE(OutlineContrast(image, inForm, around), kOutlineContrast)
                    << part << (widget->isEnabled() ? "" : " (disabled)") << " on " << Str(around);
            }
        }
    }

    QPalette Light;
    QtWindow* Window = nullptr;
    std::unique_ptr<Panel> Main;
};

// How many pixels of the image are close to the colour.
int PixelsNear(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <=
                48) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(DesktopTest, WindowCarriesTheProgramsIcon) {
    Start();
    const QIcon icon = Window->Form()->windowIcon();
    ASSERT_FALSE(icon.isNull()) << "the icon resource is missing";
    const QImage image = icon.pixmap(64, 64).toImage();
    ASSERT_FALSE(image.isNull()) << "the icon has no picture at 64 px";
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            opaque += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, image.width() * image.height() / 2);
}

// In the standard scheme the warnings are exactly as the window was first drawn: the antenna
// boxes black on white, and white on black where flagged.
TEST_F(DesktopTest, StandardSchemeShowsBlackOnWhiteAndTheWarningsWhiteOnBlack) {
    Start();
    ExpectLabelsFollow(Light);
    ExpectBoxesFollow(Light);
    DishMode(true);
    // At the default 4.1 m dish the beams of 10368 and 24000 MHz (0.25 and 0.11 degrees) are
    // narrower than the moon.
    for (int band = 0; band < 7; ++band) {
        ExpectBoxColours(Get({Ctl::Text9, band}), band >= 5);
    }
    for (int band : {5, 6}) {
        const QPalette palette = Get({Ctl::Text9, band})->palette();
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::Base), QColor(Qt::black));
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), QColor(Qt::white));
    }
    ExpectWarningSwapped(Light);
}

class DarkSchemeTest : public DesktopTest, public ::testing::WithParamInterface<DarkScheme> {
  protected:
    QPalette Scheme() const { return PaletteOf(GetParam()); }
};

// Where the desktop's button face differs from its window (Breeze Dark, qt6ct), captions sit on
// the window's face and show no patch of their own.
TEST_P(DarkSchemeTest, LabelsShowTheWindowsFaceAsDrawn) {
    const QPalette dark = Scheme();
    SwitchPalette(dark);
    Start();
    ExpectLabelsFollow(dark);
    ExpectBoxesFollow(dark);
    const QImage caption = Get({Ctl::Label2, 1})->grab().toImage();
    EXPECT_GT(PixelsNear(caption, dark.color(QPalette::Window)),
              caption.width() * caption.height() / 2);
    EXPECT_GT(PixelsNear(caption, dark.color(QPalette::WindowText)), 30);
}

// Dish mode flags the beams narrower than the moon by swapping a box's colours, and a round
// trip leaves the antenna column in the desktop's colours, not white.
TEST_P(DarkSchemeTest, WarningsSwapTheDesktopsColoursAndTheRoundTripRestoresThem) {
    const QPalette dark = Scheme();
    SwitchPalette(dark);
    Start();
    DishMode(true);
    ExpectBoxesFollow(dark, {5, 6});
    ExpectWarningSwapped(dark);
    const QImage warned = Get({Ctl::Text9, 6})->grab().toImage();
    EXPECT_GT(PixelsNear(warned, dark.color(QPalette::Text)), warned.width() * warned.height() / 2);

    DishMode(false);
    ExpectBoxesFollow(dark);
    const QWidget* warning = Get({Ctl::Label8});
    EXPECT_EQ(Str(warning->palette().color(QPalette::Active, QPalette::Window)),
              Str(dark.color(QPalette::Active, QPalette::Window)));
}

TEST_P(DarkSchemeTest, EveryControlsOutlineStandsOutFromTheWindow) {
    const QPalette dark = Scheme();
    SwitchPalette(dark);
    Start();
    {
        SCOPED_TRACE("gain mode");
        ExpectOutlinesStandOut(dark);
    }
    DishMode(true);  // the Yagi check box disabled
    {
        SCOPED_TRACE("dish mode");
        ExpectOutlinesStandOut(dark);
    }
}

TEST_P(DarkSchemeTest, WindowFollowsTheDesktopIntoTheDarkAndBack) {
    Start();
    DishMode(true);
    const QPalette dark = Scheme();
    SwitchPalette(dark);
    ExpectLabelsFollow(dark);
    ExpectBoxesFollow(dark, {5, 6});
    ExpectWarningSwapped(dark);
    EXPECT_EQ(Str(Window->Form()->palette().color(QPalette::Window)),
              Str(dark.color(QPalette::Window)));
    ExpectOutlinesStandOut(dark);

    SwitchPalette(Light);
    ExpectLabelsFollow(Light);
    ExpectBoxesFollow(Light, {5, 6});
    ExpectWarningSwapped(Light);
    // Back in the standard scheme, the outlines are the desktop's own again.
    for (QPalette::ColorRole role : {QPalette::Light, QPalette::Dark}) {
        EXPECT_EQ(Str(Window->Form()->palette().color(QPalette::Active, role)),
                  Str(Light.color(QPalette::Active, role)));
    }
}

std::string SchemeTestName(const ::testing::TestParamInfo<DarkScheme>& scheme) {
    return SchemeName(scheme.param);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DarkSchemeTest, ::testing::ValuesIn(kDarkSchemes),
                         SchemeTestName);

// The pixels of a widget's 2-pixel border, as drawn, that are not `colour`.
int BorderPixelsNotOf(QWidget* widget, const QColor& colour) {
    const QImage image = widget->grab().toImage();
    int others = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int edge = std::min({x, y, image.width() - 1 - x, image.height() - 1 - y});
            if (edge < 2 && image.pixelColor(x, y).rgb() != colour.rgb()) {
                ++others;
            }
        }
    }
    return others;
}

// Every box, slider and the combo box shows the focus as a frame in the highlight colour all
// round, in the light and the dark palette, on a warned white-on-black box too; without the
// focus their borders are not that colour.
TEST_F(DesktopTest, FocusRingShowsInBothPalettes) {
    Start();
    DishMode(true);  // a 4.1 m dish: Text9(6) in the warning style
    Window->Form()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window->Form()));
    const ControlKey focusable[] = {{Ctl::Text4},    {Ctl::Text6, 0}, {Ctl::Text9, 6},
                                    {Ctl::HScroll3}, {Ctl::Combo1},   {Ctl::Text2}};
    for (const QPalette& palette : {Light, BreezeDarkPalette()}) {
        SwitchPalette(palette);
        const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
        for (const ControlKey& control : focusable) {
            QWidget* widget = Get(control);
            SCOPED_TRACE(Str(widget->objectName()) + " on " + Str(palette.color(QPalette::Window)));
            widget->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(widget->hasFocus());
            EXPECT_EQ(BorderPixelsNotOf(widget, highlight), 0);
            Get({Ctl::Command1})->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_GT(BorderPixelsNotOf(widget, highlight), 0);
        }
    }
}

}  // namespace
}  // namespace corvatel
