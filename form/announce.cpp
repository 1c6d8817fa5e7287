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

void Announcer::Begin() {
    if (!Running) {
        Before = Now;
        Running = true;
    }
}

std::string Announcer::Settled() {
    Running = false;
    std::vector<std::string> echoes;
    std::vector<std::string> verdicts;
    std::vector<std::string> warned;
    for (std::size_t b = 0; b < kBandRows; ++b) {
        if (Now.Echo[b] != Before.Echo[b]) {
            echoes.push_back(Now.Band[b] + ' ' + Now.Echo[b] + " dB");
        }
        if (Now.Verdict[b] != Before.Verdict[b]) {
            verdicts.push_back(Now.Band[b] + ' ' + Now.Verdict[b]);
        }
        if (Now.Warned[b]) {
            warned.push_back(Now.Band[b]);
        }
    }
    std::vector<std::string> sentences;
    if (!echoes.empty()) {
        sentences.push_back("Echo " + Joined(echoes, ", ") + '.');
    }
    if (!verdicts.empty()) {
        sentences.push_back("Verdict " + Joined(verdicts, ", ") + '.');
    }
    if (Now.LineWarned != Before.LineWarned) {
        sentences.emplace_back(Now.LineWarned ? "Moon-beam warning on." : "Moon-beam warning off.");
    }
    if (Now.Warned != Before.Warned) {
        sentences.push_back(warned.empty()
                                ? std::string("No beam narrower than the moon.")
                                : "Beam narrower than the moon on " + Joined(warned, ", ") + '.');
    }
    if (sentences.empty()) {
        sentences.emplace_back("Echo levels unchanged.");
    }
    return Joined(sentences, " ");
}

}  // namespace corvatel
