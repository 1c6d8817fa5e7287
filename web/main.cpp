// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel in the browser: the panel on the web binding. The page calls the exported
// functions below with the user's keys, pointer and choices, and when the results settle.

#include <emscripten/emscripten.h>

#include <memory>

#include "panel/panel.h"
#include "web/web_controls.h"

namespace {

corvatel::WebControls* Window = nullptr;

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
