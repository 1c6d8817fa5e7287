// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/readouts.h"

#include <string>
#include <string_view>

#include "engine/budget.h"
#include "panel/format.h"

namespace corvatel {

// Builds the texts that the window's readouts, labels and screen-reader announcement show, each by
// joining fixed words to numbers that FormatPattern has rounded. Quantities arrive unrounded in
// the engine's units; the only arithmetic here is display conversion, to dB, to a noise figure or
// to feet. The functions keep no state and can be called in any order, and a few are built on
// others, such as EchoLevelReadout on EchoLevelDigits.
std::string DistanceReadout(double km, double moonRadiusArcMinutes, double delaySeconds) {
    return "Dist. = " + FormatPattern(km, "0 km") +
           "   Moon rd = " + FormatPattern(moonRadiusArcMinutes, "0.00 '") +
           "   Echo Del. = " + FormatPattern(delaySeconds, "0.00 s");
}

std::string PathLossReadout(double attenuation) {
    // An attenuation is a factor below 1, so its dB value is negative and the minus makes it a
    // positive loss: 1e-25 gives 250.00.
    return FormatPattern(-ToDb(attenuation), "0.00");
}

std::string PowerReadout(double watts) {
    return FormatPattern(watts, "0 W");
}

std::string RxNoiseReadout(double kelvin) {
    return "NF = " + FormatPattern(NoiseFigureDb(kelvin), "0.00 dB   Tr =  ") +
           FormatPattern(kelvin, "0.0 \u00b0K");
}

std::string RxLossReadout(double db, double lineNoiseKelvin) {
    return "Loss = " + FormatPattern(db, "0.00 dB   ") +
           "Ti = " + FormatPattern(lineNoiseKelvin, "0.0 \u00b0K");
}

std::string TxLossReadout(double db) {
    return FormatPattern(db, "0.00 dB");
}

std::string EchoLevelReadout(double echoDb) {
    return EchoLevelReadoutOf(EchoLevelDigits(echoDb));
}

std::string EchoLevelReadoutOf(std::string_view digits) {
    std::string readout = " ";
    readout += digits;
    return readout;
}

std::string EchoLevelDigits(double echoDb) {
    return FormatPattern(echoDb, "0.0");
}

std::string GainReadout(double dbi, double halfApertureDegrees) {
    return "G = " + FormatPattern(dbi, "0.0 dBi") + "    Ap = 2 x " +
           FormatPattern(halfApertureDegrees, "0.00\u00b0");
}

std::string DiameterReadout(double metres) {
    return "Diam = " + FormatPattern(metres, "0.0 m") + "   (" +
           FormatPattern(metres / kFoot, "0.0 ft)");
}

std::string DishGainReadout(double gain, double halfApertureDegrees) {
    return "G= " + FormatPattern(ToDb(gain), "0.0 dBi") + "  A= 2 x " +
           FormatPattern(halfApertureDegrees, "0.00\u00b0");
}

std::string YagiStackReadout(int count, double boomMetres) {
    // Feet are converted from the unrounded metres, so the two numbers can seem to disagree: 5.46
    // m shows as 5.5 m and 17.9 ft, while 5.5 m would give 18.0 ft.
    return TextOf(count) + "x " + FormatPattern(boomMetres, "0.0 m") +
           FormatPattern(boomMetres / kFoot, " (0.0 ft)") + " Y. Arr.";
}

std::string DishStyleReadout(double metres) {
    return FormatPattern(metres, "0.0 m") + " (" + FormatPattern(metres / kFoot, "0.0 ft) Dish");
}

std::string BandName(double mhz) {
    return TextOf(mhz) + " MHz";
}

std::string BandVerdictName(double mhz) {
    return BandName(mhz) + " :";
}

namespace {

std::string TwoDigits(int value) {
    // Holds for 0 to 99 only; 100 would put ':' in the tens place.
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// A whole number's digits with a comma between each group of three: "372,145".
std::string GroupedThousands(std::string_view number) {
    // The sign is set aside before counting, or "-372145" would come out as "-,372,145".
    const bool negative = number.starts_with('-');
    const std::string_view plain = negative ? number.substr(1) : number;
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // A comma goes where a multiple of three digits remains: in "372145" at index 3, and none
        // at index 0.
        if (i != 0 && (plain.size() - i) % 3 == 0) {
            text += ',';
        }
        text += plain[i];
    }
    return text;
}

}  // namespace

std::string MinuteText(const UtcTime& utc) {
    return TextOf(utc.Year) + "-" + TwoDigits(utc.Month) + "-" + TwoDigits(utc.Day) + " " +
           TwoDigits(utc.Hour) + ":" + TwoDigits(utc.Minute) + " UTC";
}

std::string MoonDistanceAnnouncement(const UtcTime& utc, double km) {
    return "Moon distance at " + MinuteText(utc) + ": " + GroupedThousands(FormatPattern(km, "0")) +
           " km";
}

}  // namespace corvatel
