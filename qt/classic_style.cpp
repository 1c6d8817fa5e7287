// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/classic_style.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace corvatel {

namespace {

// WCAG 2.1's relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// WCAG 2.1's contrast ratio, 1 to 21.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kOutlineContrast = 3.0;
constexpr int kLiftSteps = 64;  // from the role's own colour to the text colour

// A scheme of light text on a dark window.
bool IsDark(const QPalette& palette) {
    return Luminance(palette.color(QPalette::Active, QPalette::WindowText)) >
           Luminance(palette.color(QPalette::Active, QPalette::Window));
}

QColor Mix(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// The classic look, with slider thumbs as long as the bar is high: a thumb sized by the
// page step alone would be a sliver across 32767 positions, hard to see and to grab.
class ClassicStyle final : public QProxyStyle {
  public:
    explicit ClassicStyle(QStyle* base) : QProxyStyle(base) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarSliderMin) {
            return QProxyStyle::pixelMetric(PM_ScrollBarExtent, option, widget);
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // A frame's caption reads in its frame's direction: the painter would take the
    // application's, which Qt's -reverse turns round even where the window stays left to right.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control != CC_GroupBox) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const Qt::LayoutDirection direction = painter->layoutDirection();
        painter->setLayoutDirection(option->direction);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->setLayoutDirection(direction);
    }

    // Greyed text is etched with the light bevel colour beneath it; in a dark scheme that
    // colour is lighter than the text and blurs it, so there the text is greyed alone.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_EtchDisabledText) {
            const QPalette& palette = option != nullptr   ? option->palette
                                      : widget != nullptr ? widget->palette()
                                                          : QApplication::palette();
            if (IsDark(palette)) {
                return 0;
            }
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

QPalette WithVisibleOutlines(QPalette palette) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor window = palette.color(group, QPalette::Window);
        const QColor face = palette.color(group, QPalette::Button);
        const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
        if (!IsDark(palette)) {
            break;  // a light scheme: its shadows show
        }
        for (QPalette::ColorRole role : {QPalette::Light, QPalette::Dark}) {
            const QColor own = palette.color(group, role);
            for (int step = 0; step <= kLiftSteps; ++step) {
                const QColor lifted = Mix(own, text, static_cast<double>(step) / kLiftSteps);
                if (Contrast(lifted, window) >= kOutlineContrast &&
                    Contrast(lifted, face) >= kOutlineContrast) {
                    if (step > 0) {
                        palette.setColor(group, role, lifted);
                    }
                    break;
                }
            }
        }
    }
    return palette;
}

QColor FocusRingColour(const QPalette& palette) {
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    for (int step = 0; step <= kLiftSteps; ++step) {
        const QColor lifted = Mix(highlight, text, static_cast<double>(step) / kLiftSteps);
        if (Contrast(lifted, window) >= kOutlineContrast &&
            Contrast(lifted, face) >= kOutlineContrast) {
            return step == 0 ? highlight : lifted;
        }
    }
    return text;
}

void InstallClassicStyle(QApplication& app) {
    // The classic style draws a frame's caption in its top border, and its plain, flat look
    // suits a dense calculator.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        app.setStyle(new ClassicStyle(classic));
    }
}

}  // namespace corvatel
