// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel in the browser: the panel on the web binding. The page calls the exported
// functions below with the user's keys, pointer and choices, and when the results settle.
// The station comes from the address's fragment (`#moon=2027-01-05T03:00Z&power=1000&dish=3`,
// panel/station.h) as the desktop's comes from its options, and the fragment follows the
// station as the user changes it, without a history entry per step.

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "panel/panel.h"
#include "panel/station.h"
#include "web/web_controls.h"

namespace {

// The fragment, "#" included, one character at a time: location.hash is ASCII (the browser
// writes anything else percent-encoded), so no text conversion of the runtime is needed.
EM_JS(int, PageFragmentChar, (int i), {
    const hash = location.hash;
    return i < hash.length ? hash.charCodeAt(i) : -1;
});
// The station's fragment in the address, in place of the one there: no history entry.
EM_JS(void, PageKeepFragment, (const char* fragment), {
    const text = UTF8ToString(fragment);
    history.replaceState(history.state, "", text ? text : location.pathname + location.search);
});
// The parts of the address that could not be used, shown above the window and said: as text,
// never as markup.
EM_JS(void, PageUnused, (const char* text), {
    const note = document.createElement("p");
    note.id = "unused";
    note.setAttribute("role", "alert");
    note.textContent = UTF8ToString(text);
    document.body.prepend(note);
});

corvatel::WebControls* Window = nullptr;
corvatel::Panel* Station = nullptr;

std::string Fragment() {
    std::string fragment;
    for (int i = 0, c = 0; (c = PageFragmentChar(i)) >= 0; ++i) {
        fragment += c < 128 ? static_cast<char>(c) : '?';
    }
    return fragment;
}

// Kept for the page between calls: what the last entry point below returned.
std::string Returned;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void cv_user_value(int slot, int value) {
    Window->UserValue(slot, value);
}
EMSCRIPTEN_KEEPALIVE void cv_user_click(int slot) {
    Window->UserClick(slot);
}
EMSCRIPTEN_KEEPALIVE void cv_user_choose(int slot, int item) {
    Window->UserChoose(slot, item);
}
EMSCRIPTEN_KEEPALIVE void cv_settled() {
    Window->Settled();
    PageKeepFragment(corvatel::FragmentOf(Station->CurrentStation()).c_str());
}
// The Moon key (form/keys.h): the distance for now; returns the sentence to be said.
EMSCRIPTEN_KEEPALIVE const char* cv_moon_now() {
    Returned = Station->Perform(corvatel::Command::MoonNow, corvatel::SystemClockUtc()).Said;
    PageKeepFragment(corvatel::FragmentOf(Station->CurrentStation()).c_str());
    return Returned.c_str();
}
// The copy key: returns the budget as a plain-text table, for the clipboard.
EMSCRIPTEN_KEEPALIVE const char* cv_budget_table() {
    Returned =
        Station->Perform(corvatel::Command::CopyBudget, corvatel::SystemClockUtc()).Clipboard;
    return Returned.c_str();
}
}

int main() {
    auto window = std::make_unique<corvatel::WebControls>();
    Window = window.get();
    // The panel lives as long as the page: main returns, the runtime stays.
    static corvatel::Panel panel(std::move(window));
    Station = &panel;
    panel.Run();
    const corvatel::FragmentParse address = corvatel::ParseFragment(Fragment());
    panel.ApplyStation(address.Request, corvatel::SystemClockUtc());
    if (!address.Problems.empty()) {
        std::string text;
        for (const std::string& problem : address.Problems) {
            text += (text.empty() ? "" : "\n") + problem + ".";
        }
        PageUnused(text.c_str());
    }
    return 0;
}
