// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel: an Earth-Moon-Earth link-budget calculator in one window.

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/display.h"
#include "app/window_limits.h"
#include "form/version.h"
#include "panel/panel.h"
#include "panel/scales.h"
#include "qt/qt_window.h"
#include "qt/widgets.h"

namespace {

// What each slider sets, for screen readers: the quantity with its unit, on the panel's own
// scales. The antenna slider sets a dish diameter while Check2 is checked.
void DescribeSliders(corvatel::QtWindow& window) {
    using corvatel::Ctl;
    const auto quantity = [](const char* name, const corvatel::SliderScale& scale) {
        return corvatel::SliderQuantity{QString::fromUtf8(name), scale.Span, scale.Offset};
    };
    window.DescribeSlider(Ctl::HScroll1,
                          quantity("Earth\u2013Moon distance, km", corvatel::kDistanceScale));
    window.DescribeSlider(Ctl::HScroll2, quantity("Antenna gain, dBi", corvatel::kGainScale),
                          Ctl::Check2, quantity("Dish diameter, m", corvatel::kDiameterScale));
    window.DescribeSlider(Ctl::HScroll3,
                          quantity("Transmitter RF power, W", corvatel::kPowerScale));
    window.DescribeSlider(Ctl::HScroll4,
                          quantity("Receiver noise temperature, K", corvatel::kNoiseTempScale));
    window.DescribeSlider(Ctl::HScroll5,
                          quantity("Receiving feed-line loss, dB", corvatel::kLineLossScale));
    window.DescribeSlider(Ctl::HScroll6,
                          quantity("Transmitting feed-line loss, dB", corvatel::kLineLossScale));
}

}  // namespace

int main(int argc, char* argv[]) {
    corvatel::DisplayProbe probe;
    if (const std::string missing = corvatel::MissingDisplay(argc, argv, probe); !missing.empty()) {
        std::fputs((missing + "\n").c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    probe.Close();
    // Who we are to the desktop: the window's class, the entry that launched it (its icon on
    // Wayland), and the name a screen reader lists.
    QApplication::setApplicationName(QStringLiteral("Corvatel"));
    QApplication::setApplicationVersion(QStringLiteral(CORVATEL_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Corvatel"));
    QApplication::setOrganizationDomain(QStringLiteral("corvatel.github.io"));
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVATEL_APP_ID));
    corvatel::InstallClassicLook(app);
    auto window = std::make_unique<corvatel::QtWindow>();
    if (const std::string tooLarge = corvatel::TooLargeAtScale(*window->Form());
        !tooLarge.empty()) {
        std::fputs((tooLarge + "\n").c_str(), stderr);
        return 1;
    }
    corvatel::KeepUnmaximised(*window->Form());
    DescribeSliders(*window);
    corvatel::Panel panel(std::move(window));
    panel.Run();
    return QApplication::exec();
}
