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
//   settle            the settle timer runs out: prints {"said": SENTENCE} instead, what the
//                     binding core says for the actions since the last one ("" for nothing)
//   key CHORD         a key pressed, as the form spells it ("Ctrl+R"): prints {"said":
//                     SENTENCE} instead, what the core says for it ("" for a key it leaves)
//   table             prints {"cases": [...]}: the behaviour table (tests/behaviour_table.h),
//                     each case's what, change, control, key and how its sentence begins
//   faults RECORDS    prints {"faults": [...]}: the descriptions that disagree with what the
//                     window shows, by the behaviour table's rule, for the window a test read:
//                     tab-separated records of ID, text, warned, checked and description,
//                     their fields separated by the unit separator (0x1f)
//
// A control's state is what the window shows: the text the panel last wrote, or the one the
// window is built with; the position or value; enabled; bold, alignment and the swapped
// colours of the warning style as the layout has them until the panel writes them; the
// description the binding core last told, or the one the control is built with; the slider's
// value text; the list's items. The window runs the panel's notifications through a binding
// core, as every binding does.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "form/accessible.h"
#include "form/faces.h"
#include "form/keys.h"
#include "form/layout.h"
#include "panel/panel.h"
#include "panel/station.h"
#include "tests/behaviour_table.h"
#include "tests/fake_controls.h"

namespace corvatel {
namespace {

class OracleControls final : public FakeControls {
  public:
    void SetText(ControlKey c, std::string_view text) override {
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

    // What the core says when the settle timer runs out, if it runs, or for a key.
    std::string SaidOnSettling() {
        Said.clear();
        if (Settling) {
            Settle();
        }
        return Said.empty() ? std::string() : Said.back();
    }
    std::string SaidOnKey(KeyChord key) {
        Said.clear();
        Press(key);
        return Said.empty() ? std::string() : Said.back();
    }
    // As the core last told it, or as the control is built.
    std::string DescriptionOf(const LayoutEntry& entry) const {
        const auto told = Descriptions.find({entry.Name, entry.Index});
        if (told != Descriptions.end()) {
            return told->second;
        }
        return InitialDescription(entry).value_or("");
    }

    std::set<Key> Texted, Bolded, Aligned;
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

// A key as KeyName spells it: "Ctrl+R", "Ctrl+Alt+Shift+B".
std::optional<KeyChord> ChordOf(std::string_view name) {
    KeyChord key;
    for (;;) {
        const std::size_t plus = name.find('+');
        if (plus == std::string_view::npos) {
            break;
        }
        const std::string_view modifier = name.substr(0, plus);
        if (modifier == "Ctrl") {
            key.Ctrl = true;
        } else if (modifier == "Alt") {
            key.Alt = true;
        } else if (modifier == "Shift") {
            key.Shift = true;
        } else {
            return std::nullopt;
        }
        name.remove_prefix(plus + 1);
    }
    if (name.size() != 1 || name[0] < 'A' || name[0] > 'Z') {
        return std::nullopt;
    }
    key.Letter = name[0];
    return key;
}

// As the page's stylesheet names an alignment.
const char* CssAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return "right";
        case Alignment::Centre:
            return "center";
        case Alignment::Left:
            break;
    }
    return "left";
}

const LayoutEntry* Find(const std::string& id) {
    const auto found = std::find_if(kLayout.begin(), kLayout.end(),
                                    [&](const LayoutEntry& e) { return IdOf(KeyOf(e)) == id; });
    return found == kLayout.end() ? nullptr : &*found;
}

const char* ChangeName(UserChange change) {
    switch (change) {
        case UserChange::StepRight:
            return "StepRight";
        case UserChange::Click:
            return "Click";
        case UserChange::NextItem:
            return "NextItem";
        case UserChange::Key:
            break;
    }
    return "Key";
}

std::string TableLine() {
    std::string json = "{\"cases\": [";
    for (const BehaviourCase& c : kBehaviourCases) {
        json += std::string(json.back() == '[' ? "" : ", ") + "{\"what\": " + Quoted(c.What) +
                ", \"change\": \"" + ChangeName(c.Change) +
                "\", \"control\": " + Quoted(IdOf({c.Control})) +
                ", \"key\": " + Quoted(c.Change == UserChange::Key ? KeyName(c.Key) : "") +
                ", \"begins\": " + Quoted(c.Begins) + "}";
    }
    return json + "]}";
}

// The window as a test read it from outside: by id, text, warned, checked and description.
struct ReadControl {
    std::string Text;
    bool Warned = false;
    bool Checked = false;
    std::string Description;
};

std::string FaultsLine(const std::string& records) {
    std::map<std::string, ReadControl> read;
    std::istringstream lines(records);
    std::string record;
    while (std::getline(lines, record, '\t')) {
        std::vector<std::string> fields;
        std::istringstream parts(record);
        std::string field;
        while (std::getline(parts, field, '\x1f')) {
            fields.push_back(field);
        }
        fields.resize(5);
        read[fields[0]] = {fields[1], fields[2] == "1", fields[3] == "1", fields[4]};
    }
    const auto of = [&read](ControlKey c) {
        const auto found = read.find(IdOf(c));
        return found == read.end() ? ReadControl{} : found->second;
    };
    const ShownWindow shown{
        [of](ControlKey c) { return of(c).Text; },
        [of](ControlKey c) { return of(c).Warned; },
        [of](ControlKey c) { return of(c).Checked; },
        [of](ControlKey c) { return of(c).Description; },
    };
    std::string json = "{\"faults\": [";
    for (const std::string& fault : DescriptionFaults(shown)) {
        json += std::string(json.back() == '[' ? "" : ", ") + Quoted(fault);
    }
    return json + "]}";
}

std::string StateLine(const OracleControls& window) {
    std::string json = "{";
    for (const LayoutEntry& entry : kLayout) {
        const FakeControls::Key key{entry.Name, entry.Index};
        const FakeControls::State state = window.Of({entry.Name, entry.Index});
        const bool texted = window.Texted.contains(key);
        const std::string text = texted ? state.Text : InitialText(entry);
        const bool bold = window.Bolded.contains(key) ? state.Bold : FontStyleOf(entry.Font).Bold;
        const Alignment align = window.Aligned.contains(key) ? state.Align : entry.Align;
        json += (json.size() > 1 ? ", " : "") + Quoted(IdOf(KeyOf(entry))) + ": {";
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
        json += ", \"description\": " + Quoted(window.DescriptionOf(entry));
        if (entry.Type == Kind::Label) {
            json += ", \"align\": \"" + std::string(CssAlignment(align)) + "\"";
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
            std::puts(("{\"said\": " + Quoted(window.SaidOnSettling()) + "}").c_str());
            continue;
        }
        if (verb == "key") {
            const std::optional<KeyChord> key = ChordOf(name);
            if (!key) {
                std::fprintf(stderr, "line %d: no key %s\n", number, name.c_str());
                return 2;
            }
            std::puts(("{\"said\": " + Quoted(window.SaidOnKey(*key)) + "}").c_str());
            continue;
        }
        if (verb == "table") {
            std::puts(TableLine().c_str());
            continue;
        }
        if (verb == "faults") {
            std::puts(FaultsLine(line.substr(line.find('\t') + 1)).c_str());
            continue;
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
        } else if (verb == "choose") {
            const std::size_t item = std::stoul(name);
            const auto items = window.Of({Ctl::Combo1}).Items;
            if (item >= items.size()) {
                std::fprintf(stderr, "line %d: no item %zu\n", number, item);
                return 2;
            }
            window.Choose(items[item]);
        } else {
            std::fprintf(stderr, "line %d: cannot read \"%s\"\n", number, line.c_str());
            return 2;
        }
        std::puts(StateLine(window).c_str());
    }
    return 0;
}
