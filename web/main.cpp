// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel in the browser: the panel on the web binding. The page calls the exported
// functions below with the user's keys, pointer and choices, and when the results settle;
// the layout's rows number the controls.

#include <emscripten/emscripten.h>

#include <memory>

#include "panel/panel.h"
#include "web/web_controls.h"

namespace {

corvatel::WebControls* Window = nullptr;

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
    return Window->UserKey(key) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void cv_settled() {
    Window->Settled();
}
}

int main() {
    auto window = std::make_unique<corvatel::WebControls>();
    Window = window.get();
    // The panel lives as long as the page: main returns, the runtime stays.
    static corvatel::Panel panel(std::move(window));
    panel.Run();
    return 0;
}
