// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The panel on the fake window, started with the station that the options on the command
// line ask for: prints every control it wrote a text to, a line "Name=text" each (a newline
// in a text as \n), for the tests that compare a binding started with the same options. Dates
// only: the Moon of now is the Moon of 2000-01-01 here.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "panel/panel.h"
#include "panel/station.h"
#include "tests/fake_controls.h"

int main(int argc, char* argv[]) {
    using namespace corvatel;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const OptionsParse options = ParseOptions(arguments);
    if (!options.Error.empty()) {
        std::fprintf(stderr, "station_texts: %s\n", options.Error.c_str());
        return 2;
    }
    auto fake = std::make_unique<FakeControls>();
    const FakeControls& window = *fake;
    Panel panel(std::move(fake));
    panel.Run();
    panel.ApplyStation(options.Request, UtcTime{});
    for (const auto& [key, state] : window.Written) {
        if (state.Text.empty()) {
            continue;  // only styles written
        }
        std::string name = NameOf(key.first);
        if (key.second >= 0) {
            name += "(" + std::to_string(key.second) + ")";
        }
        std::string text = state.Text;
        for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
            text.replace(at, 1, "\\n");
        }
        std::printf("%s=%s\n", name.c_str(), text.c_str());
    }
    return 0;
}
