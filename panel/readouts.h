// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every readout text of the window, one function each: literal pieces and number patterns
// (format.h) joined in a fixed order. Each takes its quantities as the budget holds them, with
// the unit named beside it, and computes nothing else. The handlers and the default settings
// write through these functions, and the tests and benchmarks build expected texts with them.

#include <string>
#include <string_view>

#include "engine/ephemeris.h"

namespace corvatel {

// Text2: "Dist. = 384400 km   Moon rd = 15.53 '   Echo Del. = 2.56 s".
std::string DistanceReadout(double km, double moonRadiusArcMinutes, double delaySeconds);
// Text1: a band's path loss, shown as a positive number of dB, from its attenuation (a
// power factor): "252.45".
std::string PathLossReadout(double attenuation);
// Text4: "500 W".
std::string PowerReadout(double watts);
// Text5: the noise figure and the noise temperature of a receiver of `kelvin`:
// "NF = 0.49 dB   Tr =  35.0 °K".
std::string RxNoiseReadout(double kelvin);
// Text8: the receiving feed line's loss (dB) and the noise it adds (K):
// "Loss = 0.10 dB   Ti = 6.6 °K".
std::string RxLossReadout(double db, double lineNoiseKelvin);
// Text7: the transmitting feed line's loss, "0.10 dB".
std::string TxLossReadout(double db);
// Text6: a band's echo level in dB, after one space: " 12.2".
std::string EchoLevelReadout(double echoDb);
// The echo level's digits as that readout shows them, with no padding: "12.3".
std::string EchoLevelDigits(double echoDb);
// The same readout from those digits, where they are made already.
std::string EchoLevelReadoutOf(std::string_view digits);

// Text3 in gain mode: the gain (dBi) and the half-power half-aperture (degrees):
// "G = 30.0 dBi    Ap = 2 x 2.80°".
std::string GainReadout(double dbi, double halfApertureDegrees);
// Text3 in dish mode: "Diam = 4.1 m   (13.5 ft)".
std::string DiameterReadout(double metres);
// Text9 in dish mode: a band's dish gain (a power ratio) and half-aperture (degrees):
// "G= 35.5 dBi  A= 2 x 1.48°".
std::string DishGainReadout(double gain, double halfApertureDegrees);
// Text9 in gain mode, a band shown as a stack of `count` Yagis with booms of `boomMetres`:
// "32x 5.5 m (17.9 ft) Y. Arr.".
std::string YagiStackReadout(int count, double boomMetres);
// Text9 in gain mode, a band shown as a dish of `metres`: "8.7 m (28.5 ft) Dish".
std::string DishStyleReadout(double metres);

// Label1: a band's name from its frequency (MHz), "144 MHz"; Label6, beside its verdict:
// "144 MHz :".
std::string BandName(double mhz);
std::string BandVerdictName(double mhz);

// An instant to the minute, its seconds dropped: "2027-01-02 20:40 UTC".
std::string MinuteText(const UtcTime& utc);
// What a screen reader is told when the distance is set for an instant, the distance in whole
// km with thousands separators: "Moon distance at 2027-01-02 20:40 UTC: 372,145 km".
std::string MoonDistanceAnnouncement(const UtcTime& utc, double km);

}  // namespace corvatel
