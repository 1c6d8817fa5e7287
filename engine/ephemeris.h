// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Moon's geocentric distance for an instant, from the main periodic terms of the lunar
// theory ELP-2000/82 as J. Meeus gives them (Astronomical Algorithms, 2nd ed., 1998, ch. 47),
// and the calendar arithmetic that takes a UTC date to the dynamical time the series runs on.
// Good for 1900 to 2100 to a few km (docs/model.md gives the accuracy measured). The panel
// sets the distance slider from it; nothing else of the engine depends on it.

#include <cstdint>

namespace corvatel {

// The span of years the distance is offered for.
inline constexpr int kEphemerisFirstYear = 1900;
inline constexpr int kEphemerisLastYear = 2100;

// A UTC instant on the Gregorian calendar, to the second.
struct UtcTime {
    int Year = 2000;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    friend bool operator==(const UtcTime&, const UtcTime&) = default;
};

// True when the fields name a real date and time (no 31 April, no hour 24, no leap second).
bool IsValidUtc(const UtcTime& utc);
// The instant `seconds` after 1970-01-01 00:00:00 UTC (what the system clock counts).
UtcTime UtcFromUnixSeconds(std::int64_t seconds);
// The Julian day of a UTC instant: days and fractions since noon of 4713 BC January 1.
double JulianDayUtc(const UtcTime& utc);
// TT − UT in seconds for a decimal year, by the polynomials of F. Espenak and J. Meeus (NASA's
// Five Millennium Canon of Solar Eclipses, 2006) for 1900 to 2150.
double DeltaTSeconds(double decimalYear);

// The Moon's distance, centre of the Earth to centre of the Moon, in km, at the Julian
// Ephemeris Day `jde` (dynamical time, TT).
double MoonDistanceAtJde(double jde);
// The same at a UTC instant, TT taken as UTC + DeltaTSeconds.
double MoonDistanceAt(const UtcTime& utc);

}  // namespace corvatel
