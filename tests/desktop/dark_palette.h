// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The dark schemes of three desktops, as Qt hands them to the application, and the settings
// that make each desktop's own mechanism hand them over:
// - Breeze Dark, KDE Plasma's dark scheme: the colours of its kdeglobals (BreezeDark.colors of
//   Plasma 5.27), which Qt's own KDE theme reads when XDG_CURRENT_DESKTOP is KDE; the theme
//   takes the window, view, button, selection and tooltip colours as they are and derives the
//   bevel shades from the button colour;
// - qt6ct's "darker" scheme, read from the file qt6ct installs, as qt6ct's platform theme
//   reads it: 21 colours per group in the order of QPalette's colour roles;
// - Adwaita dark, GNOME's: what Qt's gtk3 platform theme hands over with
//   GTK_THEME=Adwaita:dark (Qt 6.4 on Debian 12; its colours come from GTK's own Adwaita).

#include <QColor>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <ostream>
#include <stdexcept>
#include <string>

namespace corvatel {

enum class DarkScheme { BreezeDark, Qt6ctDarker, AdwaitaDark };

inline constexpr DarkScheme kDarkSchemes[] = {DarkScheme::BreezeDark, DarkScheme::Qt6ctDarker,
                                              DarkScheme::AdwaitaDark};

inline const char* SchemeName(DarkScheme scheme) {
    switch (scheme) {
        case DarkScheme::BreezeDark:
            return "BreezeDark";
        case DarkScheme::Qt6ctDarker:
            return "Qt6ctDarker";
        case DarkScheme::AdwaitaDark:
            return "AdwaitaDark";
    }
    return "";
}

// How a test names the scheme it runs in.
inline void PrintTo(DarkScheme scheme, std::ostream* out) {
    *out << SchemeName(scheme);
}

// ---- Breeze Dark ---------------------------------------------------------------------------

struct KdeColour {
    const char* Group;  // kdeglobals group
    const char* Key;
    QRgb Value;
};

// The entries of BreezeDark.colors that Qt's KDE theme reads.
inline constexpr KdeColour kBreezeDark[] = {
    {"Colors:Button", "BackgroundNormal", 0x31363b},
    {"Colors:Button", "ForegroundNormal", 0xfcfcfc},
    {"Colors:Window", "BackgroundNormal", 0x2a2e32},
    {"Colors:Window", "ForegroundNormal", 0xfcfcfc},
    {"Colors:View", "BackgroundNormal", 0x1b1e20},
    {"Colors:View", "BackgroundAlternate", 0x232629},
    {"Colors:View", "ForegroundNormal", 0xfcfcfc},
    {"Colors:View", "ForegroundLink", 0x1d99f3},
    {"Colors:View", "ForegroundVisited", 0x9b59b6},
    {"Colors:Selection", "BackgroundNormal", 0x3daee9},
    {"Colors:Selection", "ForegroundNormal", 0xfcfcfc},
    {"Colors:Tooltip", "BackgroundNormal", 0x31363b},
    {"Colors:Tooltip", "ForegroundNormal", 0xfcfcfc},
};

inline QColor BreezeDark(const char* group, const char* key) {
    for (const KdeColour& entry : kBreezeDark) {
        if (std::string(entry.Group) == group && std::string(entry.Key) == key) {
            return QColor(entry.Value);
        }
    }
    throw std::logic_error(std::string("no Breeze Dark colour ") + group + "/" + key);
}

// The kdeglobals file of a Breeze Dark desktop, as "R,G,B" entries by group.
inline QString BreezeDarkKdeglobals() {
    QString text;
    QString group;
    for (const KdeColour& entry : kBreezeDark) {
        if (group != QLatin1String(entry.Group)) {
            group = QLatin1String(entry.Group);
            text += QStringLiteral("\n[%1]\n").arg(group);
        }
        const QColor colour(entry.Value);
        text += QStringLiteral("%1=%2,%3,%4\n")
                    .arg(QLatin1String(entry.Key))
                    .arg(colour.red())
                    .arg(colour.green())
                    .arg(colour.blue());
    }
    return text;
}

// As Qt's KDE theme builds the palette: the colours read, then the disabled texts, bevel
// shades and highlights from the button colour, lighter or darker by its value (a dark button
// gets a "light" shade darker than itself and a "dark" one lighter).
inline QPalette BreezeDarkPalette() {
    const auto kde = [](const char* group, const char* key) { return BreezeDark(group, key); };
    QPalette palette(kde("Colors:Button", "BackgroundNormal"),
                     kde("Colors:Window", "BackgroundNormal"));
    palette.setColor(QPalette::Window, kde("Colors:Window", "BackgroundNormal"));
    palette.setColor(QPalette::WindowText, kde("Colors:Window", "ForegroundNormal"));
    palette.setColor(QPalette::Text, kde("Colors:View", "ForegroundNormal"));
    palette.setColor(QPalette::Base, kde("Colors:View", "BackgroundNormal"));
    palette.setColor(QPalette::AlternateBase, kde("Colors:View", "BackgroundAlternate"));
    palette.setColor(QPalette::Highlight, kde("Colors:Selection", "BackgroundNormal"));
    palette.setColor(QPalette::HighlightedText, kde("Colors:Selection", "ForegroundNormal"));
    palette.setColor(QPalette::ButtonText, kde("Colors:Button", "ForegroundNormal"));
    palette.setColor(QPalette::Link, kde("Colors:View", "ForegroundLink"));
    palette.setColor(QPalette::LinkVisited, kde("Colors:View", "ForegroundVisited"));
    palette.setColor(QPalette::ToolTipBase, kde("Colors:Tooltip", "BackgroundNormal"));
    palette.setColor(QPalette::ToolTipText, kde("Colors:Tooltip", "ForegroundNormal"));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::BrightText, Qt::white);

    const QColor button = palette.color(QPalette::Button);
    const bool light = button.value() > 128;
    const QColor dark200 = button.darker(light ? 200 : 50);
    const QColor dark150 = button.darker(light ? 150 : 75);
    const QColor light150 = button.lighter(light ? 150 : 75);
    const QColor light200 = button.lighter(light ? 200 : 50);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Disabled, role, dark200);
    }
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window}) {
        palette.setColor(QPalette::Disabled, role, button);
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, dark150);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, light150);
    palette.setColor(QPalette::Light, light200);
    palette.setColor(QPalette::Midlight, light150);
    palette.setColor(QPalette::Mid, dark150);
    palette.setColor(QPalette::Dark, dark200);
    return palette;
}

// ---- qt6ct "darker" ------------------------------------------------------------------------

inline const QString kQt6ctDarker = QStringLiteral("/usr/share/qt6ct/colors/darker.conf");

// The scheme file as qt6ct's platform theme reads it. Throws where qt6ct is not installed.
inline QPalette Qt6ctDarkerPalette() {
    if (!QFile::exists(kQt6ctDarker)) {
        throw std::runtime_error("qt6ct's " + kQt6ctDarker.toStdString() +
                                 " is missing: is qt6ct installed?");
    }
    QSettings file(kQt6ctDarker, QSettings::IniFormat);
    QPalette palette;
    const struct {
        const char* Key;
        QPalette::ColorGroup Group;
    } groups[] = {{"ColorScheme/active_colors", QPalette::Active},
                  {"ColorScheme/inactive_colors", QPalette::Inactive},
                  {"ColorScheme/disabled_colors", QPalette::Disabled}};
    for (const auto& group : groups) {
        const QStringList colours = file.value(QLatin1String(group.Key)).toStringList();
        // The file lists the roles up to PlaceholderText; Qt 6.6 and later have more (Accent),
        // which keep Qt's own colours, as qt6ct leaves them.
        constexpr int kListed = QPalette::PlaceholderText + 1;
        if (colours.size() < kListed) {
            throw std::runtime_error("qt6ct's darker scheme has too few colours");
        }
        const int roles = std::min<int>(static_cast<int>(colours.size()), QPalette::NColorRoles);
        for (int role = 0; role < roles; ++role) {
            palette.setColor(group.Group, static_cast<QPalette::ColorRole>(role),
                             QColor(colours[role].trimmed()));
        }
    }
    return palette;
}

// ---- Adwaita dark --------------------------------------------------------------------------

struct RoleColours {
    QPalette::ColorRole Role;
    QRgb Shown;  // active and inactive groups
    QRgb Disabled;
};

inline constexpr RoleColours kAdwaitaDark[] = {
    {QPalette::WindowText, 0xf0f0f0, 0x828282},
    {QPalette::Button, 0x323232, 0x323232},
    {QPalette::Light, 0x4b4b4b, 0x4b4b4b},
    {QPalette::Midlight, 0x2a2a2a, 0x2a2a2a},
    {QPalette::Dark, 0x212121, 0xbebebe},
    {QPalette::Mid, 0x262626, 0x262626},
    {QPalette::Text, 0xf0f0f0, 0x828282},
    {QPalette::BrightText, 0x4b4b4b, 0x4b4b4b},
    {QPalette::ButtonText, 0xf0f0f0, 0x828282},
    {QPalette::Base, 0x242424, 0x323232},
    {QPalette::Window, 0x323232, 0x323232},
    {QPalette::Shadow, 0x191919, 0x252525},
    {QPalette::Highlight, 0x308cc6, 0x919191},
    {QPalette::HighlightedText, 0xf0f0f0, 0xf0f0f0},
    {QPalette::Link, 0x308cc6, 0x308cc6},
    {QPalette::AlternateBase, 0x2b2b2b, 0x2b2b2b},
    {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
    {QPalette::ToolTipText, 0x000000, 0x000000},
    {QPalette::PlaceholderText, 0xf0f0f0, 0xf0f0f0},
};

inline QPalette AdwaitaDarkPalette() {
    QPalette palette;
    for (const RoleColours& entry : kAdwaitaDark) {
        palette.setColor(QPalette::Active, entry.Role, QColor(entry.Shown));
        palette.setColor(QPalette::Inactive, entry.Role, QColor(entry.Shown));
        palette.setColor(QPalette::Disabled, entry.Role, QColor(entry.Disabled));
    }
    return palette;
}

inline QPalette PaletteOf(DarkScheme scheme) {
    switch (scheme) {
        case DarkScheme::BreezeDark:
            return BreezeDarkPalette();
        case DarkScheme::Qt6ctDarker:
            return Qt6ctDarkerPalette();
        case DarkScheme::AdwaitaDark:
            return AdwaitaDarkPalette();
    }
    return {};
}

// ---- The desktops' own mechanisms ----------------------------------------------------------

// The environment that makes Qt take the scheme from the desktop's own mechanism on X11, with
// the desktop's settings written under `home`, a directory of the caller's. Set before the
// QApplication is built.
inline void UseDesktopMechanism(DarkScheme scheme, const QString& home) {
    const QDir dir(home);
    const QString config = dir.filePath(QStringLiteral(".config"));
    QDir().mkpath(config);
    const auto write = [](const QString& path, const QString& text) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(text.toUtf8()) < 0) {
            throw std::runtime_error("cannot write " + path.toStdString());
        }
    };
    const auto set = [](const char* name, const QString& value) {
        qputenv(name, value.toLocal8Bit());
    };
    set("HOME", home);
    set("XDG_CONFIG_HOME", config);
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("GTK_THEME");
    switch (scheme) {
        case DarkScheme::BreezeDark:
            write(QDir(config).filePath(QStringLiteral("kdeglobals")), BreezeDarkKdeglobals());
            set("XDG_CURRENT_DESKTOP", QStringLiteral("KDE"));
            set("KDE_SESSION_VERSION", QStringLiteral("5"));
            set("KDE_FULL_SESSION", QStringLiteral("true"));
            break;
        case DarkScheme::Qt6ctDarker:
            QDir().mkpath(QDir(config).filePath(QStringLiteral("qt6ct")));
            write(QDir(config).filePath(QStringLiteral("qt6ct/qt6ct.conf")),
                  QStringLiteral("[Appearance]\ncolor_scheme_path=%1\ncustom_palette=true\n")
                      .arg(kQt6ctDarker));
            set("QT_QPA_PLATFORMTHEME", QStringLiteral("qt6ct"));
            break;
        case DarkScheme::AdwaitaDark:
            set("QT_QPA_PLATFORMTHEME", QStringLiteral("gtk3"));
            set("GTK_THEME", QStringLiteral("Adwaita:dark"));
            break;
    }
}

}  // namespace corvatel
