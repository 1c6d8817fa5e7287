// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/announce.h"

#include <cstddef>
#include <vector>

namespace corvatel {

namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) {
            joined += separator;
        }
        joined += part;
    }
    return joined;
}

bool IsBandRow(ControlKey control) {
    return control.Index >= 0 && control.Index < kBandRows;
}

}  // namespace

void Announcer::Wrote(ControlKey control, std::string_view text) {
    if (control.Name == Ctl::Combo1) {
        Now.Bandwidth = Trimmed(text);
        return;
    }
    if (!IsBandRow(control)) {
        return;
    }
    const auto row = static_cast<std::size_t>(control.Index);
    switch (control.Name) {
        case Ctl::Label1:
            Now.Band[row] = text;
            break;
        case Ctl::Text6:
            Now.Echo[row] = Trimmed(text);
            break;
        case Ctl::Label7:
            Now.Verdict[row] = text;
            break;
        default:
            break;
    }
}

// White on black is how the panel shows the moon-beam warning, on Label8 and the Text9 boxes.
void Announcer::Coloured(ControlKey control, Colour back) {
    const bool warned = back == Colour::Black;
    if (control.Name == Ctl::Label8) {
        Now.LineWarned = warned;
    } else if (control.Name == Ctl::Text9 && IsBandRow(control)) {
        Now.Warned[static_cast<std::size_t>(control.Index)] = warned;
    }
}

void Announcer::Toggled(Ctl control, bool checked) {
    if (control == Ctl::Check2) {
        Now.Dish = checked;
    } else if (control == Ctl::Check1) {
        Now.Yagi = checked;
    }
}

void Announcer::Chose(Ctl control, std::string_view item) {
    if (control == Ctl::Combo1) {
        Now.Bandwidth = Trimmed(item);
    }
}

void Announcer::Begin() {
    if (!Running) {
        Before = Now;
        Running = true;
    }
}

// In gain mode the warning line's style is the warning: the gain is above 51 dBi, whose beam
// is about as wide as the moon. In dish mode the line always shows that style, as the legend of
// the antenna boxes, which are warned band by band.
std::string Announcer::WarningState() const {
    if (!Now.Dish) {
        return Now.LineWarned ? "Moon-beam warning on: the beam may be narrower than the moon."
                              : "Moon-beam warning off.";
    }
    std::vector<std::string> warned;
    for (std::size_t b = 0; b < kBandRows; ++b) {
        if (Now.Warned[b]) {
            warned.push_back(Now.Band[b]);
        }
    }
    return warned.empty() ? std::string("No beam narrower than the moon on any band.")
                          : "Beam narrower than the moon on " + Joined(warned, ", ") + '.';
}

std::string Announcer::Settled() {
    Running = false;
    std::vector<std::string> sentences;
    if (Now.Dish != Before.Dish) {
        sentences.emplace_back(Now.Dish ? "Dish mode on: the slider sets the dish diameter."
                                        : "Dish mode off: the slider sets the antenna gain.");
    }
    if (Now.Yagi != Before.Yagi) {
        sentences.emplace_back(Now.Yagi ? "432 MHz as a stacked Yagi array."
                                        : "432 MHz as a dish.");
    }
    if (Now.Bandwidth != Before.Bandwidth) {
        sentences.push_back("Bandwidth " + Now.Bandwidth + '.');
    }
    std::vector<std::string> echoes;
    std::vector<std::string> verdicts;
    for (std::size_t b = 0; b < kBandRows; ++b) {
        if (Now.Echo[b] != Before.Echo[b]) {
            echoes.push_back(Now.Band[b] + ' ' + Now.Echo[b] + " dB");
        }
        if (Now.Verdict[b] != Before.Verdict[b]) {
            verdicts.push_back(Now.Band[b] + ' ' + Now.Verdict[b]);
        }
    }
    if (!echoes.empty()) {
        sentences.push_back("Echo " + Joined(echoes, ", ") + '.');
    } else {
        sentences.emplace_back("Echo levels unchanged.");
    }
    if (!verdicts.empty()) {
        sentences.push_back("Verdict " + Joined(verdicts, ", ") + '.');
    }
    const bool warningChanged =
        Now.Dish ? Now.Warned != Before.Warned : Now.LineWarned != Before.LineWarned;
    if (Now.Dish != Before.Dish || warningChanged) {
        sentences.push_back(WarningState());
    }
    return Joined(sentences, " ");
}

std::string Announcer::Budget() const {
    std::vector<std::string> sentences;
    for (std::size_t b = 0; b < kBandRows; ++b) {
        std::string band = Now.Band[b] + ": echo " + Now.Echo[b] + " dB, " + Now.Verdict[b];
        if (Now.Dish && Now.Warned[b]) {
            band += ", beam narrower than the moon";
        }
        sentences.push_back(band + '.');
    }
    sentences.push_back(WarningState());
    return Joined(sentences, " ");
}

}  // namespace corvatel
