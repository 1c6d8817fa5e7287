// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes what the form and the panel tell every binding, as JSON on standard output, for the
// tests that check a binding from outside its process (the screen-reader and browser tests):
// the layout table's rows, the caption pairs, the warning's descriptions, each slider's scale and
// default position in both antenna modes, and the captions that follow the mode. Read from the
// program's own tables and from the panel on the fake window, so that no test types them again.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "form/accessible.h"
#include "form/layout.h"
#include "panel/defaults.h"
#include "panel/panel.h"
#include "tests/fake_controls.h"

namespace corvatel {
namespace {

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

std::string KeyName(ControlKey key) {
    std::string name = NameOf(key.Name);
    if (key.Index >= 0) {
        name += "(" + std::to_string(key.Index) + ")";
    }
    return name;
}

const char* KindName(Kind kind) {
    constexpr const char* kNames[] = {"Frame",    "Label",    "TextBox", "Slider",
                                      "CheckBox", "ComboBox", "Button"};
    return kNames[static_cast<int>(kind)];
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Each slider's scale and position, and the mode's captions, on the fake window as it is now.
std::string ModeFacts(const FakeControls& window) {
    std::string json = "{\"sliders\": {";
    const Ctl sliders[] = {Ctl::HScroll1, Ctl::HScroll2, Ctl::HScroll3,
                           Ctl::HScroll4, Ctl::HScroll5, Ctl::HScroll6};
    for (const Ctl slider : sliders) {
        const FakeControls::State state = window.Of({slider});
        const SliderScale& scale = *state.Scale;
        json += (slider == Ctl::HScroll1 ? "" : ", ") + Quoted(NameOf(slider)) +
                ": {\"name\": " + Quoted(SliderName(scale)) + ", \"unit\": " + Quoted(scale.Unit) +
                ", \"span\": " + Number(scale.Span) + ", \"offset\": " + Number(scale.Offset) +
                ", \"position\": " + std::to_string(state.Value) +
                ", \"value\": " + Number(ValueAt(scale, state.Value)) +
                ", \"value_text\": " + Quoted(ValueText(scale, state.Value)) + "}";
    }
    json += "}, \"captions\": {";
    const ControlKey captioned[] = {{Ctl::Frame1}, {Ctl::Frame9}, {Ctl::Label2, 0}, {Ctl::Check2}};
    for (const ControlKey key : captioned) {
        // A caption the panel has not written yet is the one the window is built with.
        const bool written = !window.Of(key).Text.empty();
        json += (key.Name == Ctl::Frame1 ? "" : ", ") + Quoted(KeyName(key)) + ": " +
                Quoted(written ? window.Of(key).Text : std::string(EntryOf(key).Text));
    }
    return json + "}}";
}

}  // namespace
}  // namespace corvatel

int main() {
    using namespace corvatel;
    std::string json = "{\"rows\": [";
    bool first = true;
    for (const LayoutEntry& entry : kLayout) {
        json += std::string(first ? "" : ",") +
                "\n  {\"control\": " + Quoted(KeyName({entry.Name, entry.Index})) +
                ", \"name\": " + Quoted(NameOf(entry.Name)) +
                ", \"index\": " + std::to_string(entry.Index) +
                ", \"kind\": " + Quoted(KindName(entry.Type)) +
                ", \"container\": " + Quoted(NameOf(entry.Container)) + ", \"caption\": " +
                (entry.Text == kPlaceholder ? std::string("null") : Quoted(entry.Text)) +
                ", \"role\": " + Quoted(entry.Purpose) + ", \"tab\": " + std::to_string(entry.Tab) +
                ", \"named_by_caption\": " + (NamedByCaption(entry) ? "true" : "false") + "}";
        first = false;
    }
    json += "],\n \"caption_pairs\": [";
    first = true;
    for (const CaptionPair& pair : kCaptions) {
        json += std::string(first ? "" : ", ") + "[" + Quoted(KeyName(pair.Label)) + ", " +
                Quoted(KeyName(pair.Target)) + "]";
        first = false;
    }
    json += "],\n \"bandwidth_items\": [";
    first = true;
    for (const std::string_view item : kBandwidthItems) {
        json += std::string(first ? "" : ", ") + Quoted(item);
        first = false;
    }
    json += "],\n \"default_bandwidth_item\": " + Quoted(kDefaultBandwidthItem);
    // In gain mode, where the warning line's style is a warning; in dish mode it is a legend.
    json += ",\n \"warning_descriptions\": {\"Label8\": " +
            Quoted(*WarningDescription({Ctl::Label8}, true, false)) +
            ", \"Label8_dish_mode\": " + Quoted(*WarningDescription({Ctl::Label8}, true, true)) +
            ", \"Text9\": " + Quoted(*WarningDescription({Ctl::Text9, 0}, true, false)) + "}";

    auto owned = std::make_unique<FakeControls>();
    FakeControls& window = *owned;
    Panel panel(std::move(owned));
    panel.Run();
    json += ",\n \"gain_mode\": " + ModeFacts(window);
    window.Click(Ctl::Check2);
    json += ",\n \"dish_mode\": " + ModeFacts(window) + "}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}
