// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The settings the panel starts with and that the default-settings button restores, each
// with its unit; the items of the bandwidth list; and the limits of the Yagi stacks that the
// antenna column shows in gain mode. The panel, its tests and the benchmarks read them here.

#include <array>
#include <string_view>

namespace corvatel {

inline constexpr double kDefaultDistance = 384400;  // km
inline constexpr double kDefaultBandwidth = 500;    // Hz
inline constexpr double kDefaultPower = 500;        // W
inline constexpr double kDefaultGain = 30;          // dBi, the slider and the antenna column
inline constexpr double kDefaultGainRatio = 1000;   // power ratio of kDefaultGain, exactly
inline constexpr double kDefaultNoiseTemp = 35;     // K
inline constexpr double kDefaultLineLoss = 0.1;     // dB, each feed line
// The power factor of each feed line at the default loss is 10 raised to this, exactly as
// written: -kDefaultLineLoss / 10 happens to be the same double, but this is the one in use.
inline constexpr double kDefaultLineLossExponent = -0.01;

// The bandwidth list, each item with its leading space, and the one the defaults choose.
inline constexpr std::array<std::string_view, 4> kBandwidthItems = {" 250 Hz", " 500 Hz",
                                                                    " 1500 Hz", " 2500 Hz"};
inline constexpr std::string_view kDefaultBandwidthItem = kBandwidthItems[1];

// Yagi stacks: the longest boom, in wavelengths, and the largest stack as an exponent of
// two: at 144 MHz at most 2^13 = 8192 antennas, at 432 MHz (the Yagi option) 2^10 = 1024.
inline constexpr double kYagiBoomLimit144 = 6;
inline constexpr int kYagiMaxExponent144 = 13;
inline constexpr double kYagiBoomLimit432 = 12;
inline constexpr int kYagiMaxExponent432 = 10;

}  // namespace corvatel
