// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/readouts.h"

#include "engine/budget.h"
#include "panel/format.h"

namespace corvatel {

std::string DistanceReadout(double km, double moonRadiusArcMinutes, double delaySeconds) {
    return "Dist. = " + FormatPattern(km, "0 km") +
           "   Moon rd = " + FormatPattern(moonRadiusArcMinutes, "0.00 '") +
           "   Echo Del. = " + FormatPattern(delaySeconds, "0.00 s");
}

std::string PathLossReadout(double attenuation) {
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
    return " " + EchoLevelDigits(echoDb);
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

}  // namespace corvatel
