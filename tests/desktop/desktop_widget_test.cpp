// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on the desktop: it carries the program's icon, and it follows the desktop's
// palette, light or dark, at start-up and when the desktop switches, while the moon-beam
// warning stays white on black.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "panel/panel.h"
#include "tests/desktop/dark_palette.h"
#include "tests/widget_fixture.h"
#include "window/layout.h"
#include "window/qt_window.h"

namespace corvatel {
namespace {

constexpr QPalette::ColorGroup kShownGroups[] = {QPalette::Active, QPalette::Inactive};

// A button face unlike the dark window's colour, so that a label showing the window's colour
// instead is caught.
const QColor kDarkFace(0x46, 0x40, 0x52);

std::string Str(const QString& text) {
    return text.toStdString();
}

std::string Str(const QColor& colour) {
    return colour.name().toStdString();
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

    // Dish mode shows the moon-beam warning.
    void ShowWarning(bool on) {
        auto* mode = qobject_cast<QCheckBox*>(Get({Ctl::Check2}));
        ASSERT_NE(mode, nullptr);
        mode->setChecked(on);
        QApplication::processEvents();
    }

    // Every label but the warning shows the desktop's button face and button text.
    void ExpectLabelsFollow(const QPalette& desktop) const {
        for (const LayoutEntry& entry : kLayout) {
            if (entry.Type != Kind::Label || entry.Name == Ctl::Label8) {
                continue;
            }
            const QWidget* label = Get({entry.Name, entry.Index});
            SCOPED_TRACE(Str(label->objectName()));
            for (QPalette::ColorGroup group : kShownGroups) {
                EXPECT_EQ(Str(label->palette().color(group, QPalette::Window)),
                          Str(desktop.color(group, QPalette::Button)));
                EXPECT_EQ(Str(label->palette().color(group, QPalette::WindowText)),
                          Str(desktop.color(group, QPalette::ButtonText)));
            }
        }
    }

    // The readouts nobody colours show the desktop's base and text colours.
    void ExpectBoxesFollow(const QPalette& desktop) const {
        for (const LayoutEntry& entry : kLayout) {
            if (entry.Type != Kind::TextBox || entry.Name == Ctl::Text9) {
                continue;
            }
            const QWidget* box = Get({entry.Name, entry.Index});
            SCOPED_TRACE(Str(box->objectName()));
            for (QPalette::ColorGroup group : kShownGroups) {
                EXPECT_EQ(Str(box->palette().color(group, QPalette::Base)),
                          Str(desktop.color(group, QPalette::Base)));
                EXPECT_EQ(Str(box->palette().color(group, QPalette::Text)),
                          Str(desktop.color(group, QPalette::Text)));
            }
        }
    }

    void ExpectWarningWhiteOnBlack() const {
        const QWidget* warning = Get({Ctl::Label8});
        for (QPalette::ColorGroup group : kShownGroups) {
            EXPECT_EQ(warning->palette().color(group, QPalette::Window), QColor(Qt::black));
            EXPECT_EQ(warning->palette().color(group, QPalette::WindowText), QColor(Qt::white));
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
    ASSERT_FALSE(image.isNull()) << "Qt cannot draw the SVG icon: is libqt6svg6 installed?";
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            opaque += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, image.width() * image.height() / 2);
}

TEST_F(DesktopTest, LabelsShowTheButtonFaceFromTheStart) {
    Start();
    ExpectLabelsFollow(QApplication::palette());
    ExpectBoxesFollow(QApplication::palette());
}

TEST_F(DesktopTest, DarkDesktopAtStartUp) {
    const QPalette dark = DarkPalette(kDarkFace);
    SwitchPalette(dark);
    Start();
    ExpectLabelsFollow(dark);
    ExpectBoxesFollow(dark);
    ShowWarning(true);
    ExpectWarningWhiteOnBlack();
}

TEST_F(DesktopTest, LabelsFollowTheDesktopIntoTheDarkAndBack) {
    Start();
    ShowWarning(true);
    ExpectWarningWhiteOnBlack();

    const QPalette dark = DarkPalette(kDarkFace);
    SwitchPalette(dark);
    ExpectLabelsFollow(dark);
    ExpectBoxesFollow(dark);
    ExpectWarningWhiteOnBlack();
    EXPECT_EQ(Str(Window->Form()->palette().color(QPalette::Window)),
              Str(dark.color(QPalette::Window)));

    // Written in the dark, the warning's end takes the dark button face.
    ShowWarning(false);
    const QWidget* warning = Get({Ctl::Label8});
    EXPECT_EQ(Str(warning->palette().color(QPalette::Active, QPalette::Window)),
              Str(dark.color(QPalette::Active, QPalette::Button)));
    EXPECT_EQ(Str(warning->palette().color(QPalette::Active, QPalette::WindowText)),
              Str(dark.color(QPalette::Active, QPalette::ButtonText)));

    ShowWarning(true);
    SwitchPalette(Light);
    ExpectLabelsFollow(Light);
    ExpectBoxesFollow(Light);
    ExpectWarningWhiteOnBlack();
}

// What is drawn, not only what is set: in the dark palette a caption is light text on the dark
// button face, and the warning white text on black.
TEST_F(DesktopTest, DarkPaletteIsDrawnLegibly) {
    Start();
    ShowWarning(true);
    const QPalette dark = DarkPalette(kDarkFace);
    SwitchPalette(dark);

    const QImage caption = Get({Ctl::Label2, 1})->grab().toImage();
    const int area = caption.width() * caption.height();
    EXPECT_GT(PixelsNear(caption, dark.color(QPalette::Button)), area / 2);
    EXPECT_GT(PixelsNear(caption, dark.color(QPalette::ButtonText)), 30);

    const QImage warning = Get({Ctl::Label8})->grab().toImage();
    const int warningArea = warning.width() * warning.height();
    EXPECT_GT(PixelsNear(warning, Qt::black), warningArea / 2);
    EXPECT_GT(PixelsNear(warning, Qt::white), 30);

    const QImage box = Get({Ctl::Text4})->grab().toImage();
    EXPECT_GT(PixelsNear(box, dark.color(QPalette::Base)), box.width() * box.height() / 3);
    EXPECT_GT(PixelsNear(box, dark.color(QPalette::Text)), 10);
}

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
    ShowWarning(true);  // a 4.1 m dish: Text9(6) white on black
    Window->Form()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window->Form()));
    const ControlKey focusable[] = {{Ctl::Text4},    {Ctl::Text6, 0}, {Ctl::Text9, 6},
                                    {Ctl::HScroll3}, {Ctl::Combo1},   {Ctl::Text2}};
    for (const QPalette& palette : {Light, DarkPalette(kDarkFace)}) {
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
