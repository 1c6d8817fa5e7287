// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// German, whose decimal separator is a comma, by the name each C library knows it: glibc's
// from the locale that the build makes (the corvatel_locales fixture, through LOCPATH), the
// Windows C runtime's from the system.

namespace corvatel {

#ifdef _WIN32
inline constexpr const char* kCommaLocale = "German_Germany.1252";
#else
inline constexpr const char* kCommaLocale = "de_DE.UTF-8";
#endif

}  // namespace corvatel
