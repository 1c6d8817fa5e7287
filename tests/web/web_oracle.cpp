// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The oracle of the browser test: the panel on the fake window (tests/fake_controls.h), played
// the user's actions as their effect at the seam, one line of standard input each, after the
// station that its arguments give (the desktop program's options, panel/station.h), printing
// every control's state after the start and after each action as one line of JSON.
//
//   step NAME DELTA   a slider key, arrow or track click: the position moved by DELTA,
//                     clamped to 0 to 32767 (Home and End are steps of +-32767)
//   set NAME POSITION a slider's thumb dragged to POSITION
//   click NAME        a click on a check box or a button
//   choose INDEX      an item chosen from the bandwidth list
//   none              an action that changes nothing (a list dismissed, a step past the end)
//   settle            the results have settled: prints {"said": SENTENCE} instead, the
//                     sentence a screen reader is told for the actions since the last one
//
// A control's state is what the window shows: the text the panel last wrote, or the one the
// window is built with; the position or value; enabled; bold, alignment and the swapped
// colours of the warning style as the layout has them until the panel writes them; the
// description that tells the warning style; the slider's value text; the list's items.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "form/accessible.h"
#include "form/announce.h"
#include "form/layout.h"
#include "panel/panel.h"
#include "panel/station.h"
#include "tests/fake_controls.h"

namespace corvatel {
namespace {

class OracleControls final : public FakeControls {
  public:
    void SetText(ControlKey c, std::string_view text) override {
        Announced.Wrote(c, text);
        Texted.insert({c.Name, c.Index});
        FakeControls::SetText(c, text);
    }
    void SetBold(ControlKey c, bool bold) override {
        Bolded.insert({c.Name, c.Index});
        FakeControls::SetBold(c, bold);
    }
    void SetAlignment(ControlKey c, Alignment align) override {
        Aligned.insert({c.Name, c.Index});
        FakeControls::SetAlignment(c, align);
    }
    void SetBackColour(ControlKey c, Colour colour) override {
        Announced.Coloured(c, colour);
        FakeControls::SetBackColour(c, colour);
    }
    // A check box's value as it changes, from code or from the user, as every binding tells it.
    void SetValue(ControlKey c, int value) override {
        FakeControls::SetValue(c, value);
        Checked(c.Name);
    }
    void Checked(Ctl c) {
        if (c == Ctl::Check1 || c == Ctl::Check2) {
            Announced.Toggled(c, Value({c}) != 0);
        }
    }
    std::set<Key> Texted, Bolded, Aligned;
    Announcer Announced;
};

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

std::string IdOf(const LayoutEntry& entry) {
    std::string id = NameOf(entry.Name);
    return entry.Index < 0 ? id : id + "(" + std::to_string(entry.Index) + ")";
}

const LayoutEntry* Find(const std::string& id) {
    const auto found = std::find_if(kLayout.begin(), kLayout.end(),
                                    [&](const LayoutEntry& e) { return IdOf(e) == id; });
    return found == kLayout.end() ? nullptr : &*found;
}

std::string StateLine(const OracleControls& window) {
    constexpr const char* kAligns[] = {"left", "right", "center"};
    std::string json = "{";
    for (const LayoutEntry& entry : kLayout) {
        const FakeControls::Key key{entry.Name, entry.Index};
        const FakeControls::State state = window.Of({entry.Name, entry.Index});
        const bool texted = window.Texted.contains(key);
        const std::string text = texted                       ? state.Text
                                 : entry.Text == kPlaceholder ? IdOf(entry)
                                                              : entry.Text;
        const bool bold = window.Bolded.contains(key) ? state.Bold
                                                      : entry.Font == FontSetting::Standard ||
                                                            entry.Font == FontSetting::Banner;
        const Alignment align = window.Aligned.contains(key) ? state.Align : entry.Align;
        json += (json.size() > 1 ? ", " : "") + Quoted(IdOf(entry)) + ": {";
        json += "\"text\": " + Quoted(text);
        json += ", \"enabled\": " + std::string(state.Enabled ? "true" : "false");
        if (entry.Type == Kind::Slider || entry.Type == Kind::CheckBox) {
            json += ", \"value\": " + std::to_string(state.Value);
        }
        if (entry.Type == Kind::Slider && state.Scale != nullptr) {
            json += ", \"value_text\": " + Quoted(ValueText(*state.Scale, state.Value));
        }
        if (entry.Type == Kind::Label || entry.Type == Kind::TextBox) {
            json += ", \"bold\": " + std::string(bold ? "true" : "false");
            json +=
                ", \"warned\": " + std::string(state.Back == Colour::WindowText ? "true" : "false");
            json +=
                ", \"swapped\": " + std::string(state.Fore == Colour::Window ? "true" : "false");
        }
        const auto description =
            WarningDescription({entry.Name, entry.Index}, state.Back == Colour::WindowText,
                               window.Value({Ctl::Check2}) != 0);
        if (description) {
            json += ", \"description\": " + Quoted(*description);
        }
        if (entry.Type == Kind::Label) {
            json += ", \"align\": \"" + std::string(kAligns[static_cast<int>(align)]) + "\"";
        }
        if (entry.Type == Kind::ComboBox) {
            json += ", \"items\": [";
            for (std::size_t i = 0; i < state.Items.size(); ++i) {
                json += (i == 0 ? "" : ", ") + Quoted(state.Items[i]);
            }
            json += "]";
        }
        json += "}";
    }
    return json + "}";
}

}  // namespace
}  // namespace corvatel

int main(int argc, char* argv[]) {
    using namespace corvatel;
    // A station on the command line, as the desktop program takes it and the page from its
    // address (dates only: the Moon of now is the Moon of 2000-01-01 here).
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const OptionsParse options = ParseOptions(arguments);
    if (!options.Error.empty()) {
        std::fprintf(stderr, "web_oracle: %s\n", options.Error.c_str());
        return 2;
    }
    auto owned = std::make_unique<OracleControls>();
    OracleControls& window = *owned;
    Panel panel(std::move(owned));
    panel.Run();
    panel.ApplyStation(options.Request, UtcTime{});
    std::puts(StateLine(window).c_str());
    std::string line;
    int number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        std::istringstream words(line);
        std::string verb, name;
        words >> verb >> name;
        const LayoutEntry* entry = Find(name);
        if (verb == "settle") {
            std::puts(("{\"said\": " + Quoted(window.Announced.Settled()) + "}").c_str());
            continue;
        }
        // Every action but Quit begins a change that is announced once it settles.
        if (verb != "none" && name != "Command2") {
            window.Announced.Begin();
        }
        if (verb == "none") {
            // Nothing changes; the state is printed all the same.
        } else if (verb == "step" || verb == "set") {
            int amount = 0;
            words >> amount;
            if (entry == nullptr || entry->Type != Kind::Slider) {
                std::fprintf(stderr, "line %d: no slider %s\n", number, name.c_str());
                return 2;
            }
            const ControlKey slider{entry->Name};
            // A disabled slider takes no input; none is disabled today.
            if (window.Of(slider).Enabled) {
                const int from = window.Value(slider);
                window.SetValue(slider,
                                std::clamp(verb == "step" ? from + amount : amount, 0, kSliderMax));
            }
        } else if (verb == "click" && entry != nullptr) {
            window.Click(entry->Name);
            window.Checked(entry->Name);
        } else if (verb == "choose") {
            const std::size_t item = std::stoul(name);
            const auto items = window.Of({Ctl::Combo1}).Items;
            if (item >= items.size()) {
                std::fprintf(stderr, "line %d: no item %zu\n", number, item);
                return 2;
            }
            window.Choose(items[item]);
            window.Announced.Chose(Ctl::Combo1, items[item]);
        } else {
            std::fprintf(stderr, "line %d: cannot read \"%s\"\n", number, line.c_str());
            return 2;
        }
        std::puts(StateLine(window).c_str());
    }
    return 0;
}
