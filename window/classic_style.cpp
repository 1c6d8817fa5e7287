// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/classic_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace corvatel {

namespace {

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
};

}  // namespace

void InstallClassicStyle(QApplication& app) {
    // The classic style draws a frame's caption in its top border, and its plain, flat look
    // suits a dense calculator.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        app.setStyle(new ClassicStyle(classic));
    }
}

}  // namespace corvatel
