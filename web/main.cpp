// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel in the browser: the panel on the web binding. The page calls the exported
// functions below with the user's keys, pointer and choices, and when the results settle;
// the layout's rows number the controls.
// The station comes from the address's fragment (`#moon=2027-01-05T03:00Z&power=1000&dish=3`,
// panel/station.h) as the desktop's comes from its options, and the fragment follows the
// station as the user changes it, without a history entry per step.

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "panel/panel.h"
#include "panel/station.h"
#include "web/web_window.h"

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

// A fragment the user edits in the open page (the page's own writes replace it, which tells
// no one) starts the station again from it, as opening that address does.
EM_JS(void, PageFollowAddress, (),
      { window.addEventListener("hashchange", location.reload.bind(location)); });

// The page's address without its fragment, one character at a time, as the fragment above.
EM_JS(int, PageAddressChar, (int i), {
    const address = location.origin + location.pathname + location.search;
    return i < address.length ? address.charCodeAt(i) : -1;
});

corvatel::WebWindow* Window = nullptr;
corvatel::Panel* Station = nullptr;

std::string Read(int (*charAt)(int)) {
    std::string text;
    for (int i = 0, c = 0; (c = charAt(i)) >= 0; ++i) {
        text += c < 128 ? static_cast<char>(c) : '?';
    }
    return text;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void cv_user_value(int row, int value) {
    Window->UserValue(row, value);
}
EMSCRIPTEN_KEEPALIVE void cv_user_click(int row) {
    Window->UserClick(row);
}
EMSCRIPTEN_KEEPALIVE void cv_user_choose(int row, int item) {
    Window->UserChoose(row, item);
}
// A key pressed anywhere on the page: 1 where the window took it, so that the page keeps it
// from the browser.
EMSCRIPTEN_KEEPALIVE int cv_user_key(int ctrl, int alt, int shift, int letter) {
    const corvatel::KeyChord key{.Ctrl = ctrl != 0,
                                 .Alt = alt != 0,
                                 .Shift = shift != 0,
                                 .Letter = static_cast<char>(letter)};
    if (!Window->UserKey(key)) {
        return 0;
    }
    // A command (the Moon key) may have moved the station.
    PageKeepFragment(corvatel::FragmentOf(Station->CurrentStation()).c_str());
    return 1;
}
EMSCRIPTEN_KEEPALIVE void cv_settled() {
    Window->Settled();
    PageKeepFragment(corvatel::FragmentOf(Station->CurrentStation()).c_str());
}
}

int main() {
    auto window = std::make_unique<corvatel::WebWindow>();
    Window = window.get();
    // The panel lives as long as the page: main returns, the runtime stays.
    static corvatel::Panel panel(std::move(window));
    Station = &panel;
    // On the page the station travels as a link: the address, its fragment kept current.
    Window->BindCommand(corvatel::Command::CopyStation, [] {
        const std::string fragment = corvatel::FragmentOf(Station->CurrentStation());
        PageKeepFragment(fragment.c_str());
        Window->Copy(Read(PageAddressChar) + fragment);
        return std::string(corvatel::kLinkCopied);
    });
    panel.Run();
    const corvatel::FragmentParse address = corvatel::ParseFragment(Read(PageFragmentChar));
    PageFollowAddress();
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
