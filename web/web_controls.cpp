// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/web_controls.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <utility>

#include "form/accessible.h"
#include "form/faces.h"

namespace corvatel {

namespace {

constexpr int kTwipsPerPixel = 15;
// How long the results must stay quiet before the sentence is said, as on the desktop.
constexpr int kSettleMs = 700;

constexpr int Px(int twips) {
    return twips / kTwipsPerPixel;
}

// The page's side (widgets.js), one call per write.
EM_JS(void, PageStart,
      (const char* caption, int width, int height, const char* textFaces, const char* bannerFaces),
      {
          Module.cv.start(UTF8ToString(caption), width, height, UTF8ToString(textFaces),
                          UTF8ToString(bannerFaces));
      });
EM_JS(void, PageCreate,
      (int slot, int kind, int parent, const char* id, int left, int top, int width, int height,
       const char* text, int font, int align, int tab),
      {
          Module.cv.create(slot, kind, parent, UTF8ToString(id), left, top, width, height,
                           UTF8ToString(text), font, align, tab);
      });
EM_JS(void, PageText, (int slot, const char* text), { Module.cv.text(slot, UTF8ToString(text)); });
EM_JS(void, PageValue, (int slot, int value, const char* said),
      { Module.cv.value(slot, value, UTF8ToString(said)); });
EM_JS(void, PageEnabled, (int slot, bool on), { Module.cv.enabled(slot, on); });
EM_JS(void, PageBold, (int slot, bool on), { Module.cv.bold(slot, on); });
EM_JS(void, PageWarned, (int slot, bool back, bool fore), { Module.cv.warned(slot, back, fore); });
EM_JS(void, PageAlign, (int slot, int align), { Module.cv.align(slot, align); });
EM_JS(void, PageFocus, (int slot), { Module.cv.focus(slot); });
EM_JS(void, PageItem, (int slot, const char* text), { Module.cv.item(slot, UTF8ToString(text)); });
EM_JS(void, PageName, (int slot, const char* text), { Module.cv.name(slot, UTF8ToString(text)); });
EM_JS(void, PageDescribe, (int slot, const char* text),
      { Module.cv.describe(slot, UTF8ToString(text)); });
EM_JS(void, PageRelate, (int label, int target, bool names),
      { Module.cv.relate(label, target, names); });
EM_JS(void, PageNamedByCaption, (int slot), { Module.cv.namedByCaption(slot); });
EM_JS(void, PageSettleAfter, (int ms), { Module.cv.settleAfter(ms); });
EM_JS(void, PageSay, (const char* text), { Module.cv.say(UTF8ToString(text)); });
EM_JS(void, PageClose, (), { Module.cv.close(); });
EM_JS(int, PageWidth, (), { return window.innerWidth; });
EM_JS(int, PageHeight, (), { return window.innerHeight; });

// A font setting's faces as a CSS family list, in the form's order.
std::string FamiliesOf(FontSetting setting) {
    std::string families;
    for (const std::string_view face : FacesOf(setting)) {
        families += (families.empty() ? "\"" : ", \"") + std::string(face) + "\"";
    }
    return families;
}

std::string IdOf(const LayoutEntry& entry) {
    std::string id = NameOf(entry.Name);
    if (entry.Index >= 0) {
        id += "(" + std::to_string(entry.Index) + ")";
    }
    return id;
}

bool TakesFocus(Kind kind) {
    return kind != Kind::Frame && kind != Kind::Label;
}

}  // namespace

int WebControls::SlotOf(ControlKey control) {
    return static_cast<int>(&EntryOf(control) - kLayout.data());
}

WebControls::WebControls() {
    PageStart(WindowCaption().c_str(), Px(kClientWidth), Px(kClientHeight),
              FamiliesOf(FontSetting::Standard).c_str(), FamiliesOf(FontSetting::Banner).c_str());
    int firstTab = kControlCount;
    for (std::size_t slot = 0; slot < kLayout.size(); ++slot) {
        const LayoutEntry& entry = kLayout[slot];
        const int parent = entry.Container == Ctl::Form1 ? -1 : SlotOf({entry.Container});
        const std::string text = entry.Text == kPlaceholder ? IdOf(entry) : entry.Text;
        const bool focus = TakesFocus(entry.Type);
        const int s = static_cast<int>(slot);
        PageCreate(s, static_cast<int>(entry.Type), parent, IdOf(entry).c_str(), Px(entry.Left),
                   Px(entry.Top), Px(entry.Width), Px(entry.Height), text.c_str(),
                   static_cast<int>(entry.Font), static_cast<int>(entry.Align),
                   focus ? entry.Tab : -1);
        Members[slot].Text = text;
        // A captioned control is named by its caption and described by what it is for; the
        // others are named by what they are for.
        if (NamedByCaption(entry)) {
            PageNamedByCaption(s);
            PageDescribe(s, entry.Purpose);
            Members[slot].Description = entry.Purpose;
        } else {
            PageName(s, entry.Purpose);
        }
        if (focus && entry.Tab < firstTab) {
            firstTab = entry.Tab;
            FirstInTabOrder = s;
        }
    }
    for (const CaptionPair& pair : kCaptions) {
        const ControlKey target = pair.Target;
        PageRelate(SlotOf(pair.Label), SlotOf(target), NamedByCaption(EntryOf(target)));
    }
}

void WebControls::Bind(Ctl control, Handler handler) {
    Handlers[static_cast<std::size_t>(control)] = std::move(handler);
}

// A change the user makes (not the load, nor a write a handler makes) is announced once the
// results have settled; the first change of a run keeps the results it started from.
void WebControls::Notify(Ctl control) {
    const Handler& handler = Handlers[static_cast<std::size_t>(control)];
    if (!handler) {
        return;
    }
    const bool announced = NotifyDepth == 0 && control != Ctl::Form1 && control != Ctl::Command2;
    if (announced) {
        Announced.Begin();
    }
    if (control == Ctl::Check1 || control == Ctl::Check2) {
        Announced.Toggled(control, Value({control}) != 0);
    } else if (control == Ctl::Combo1) {
        Announced.Chose(control, Text({control}));
    }
    ++NotifyDepth;
    handler();
    --NotifyDepth;
    if (NotifyDepth == 0) {
        ShowWarningsInDescriptions();
    }
    if (announced) {
        PageSettleAfter(kSettleMs);
    }
}

void WebControls::Settled() {
    if (Announced.InRun()) {
        PageSay(Announced.Settled().c_str());
    }
}

void WebControls::SetText(ControlKey control, std::string_view text) {
    Announced.Wrote(control, text);
    const int slot = SlotOf(control);
    Member& member = Members[static_cast<std::size_t>(slot)];
    member.Text = text;
    PageText(slot, member.Text.c_str());
}

std::string WebControls::Text(ControlKey control) const {
    return Members[static_cast<std::size_t>(SlotOf(control))].Text;
}

int WebControls::Value(ControlKey control) const {
    return Members[static_cast<std::size_t>(SlotOf(control))].Value;
}

void WebControls::SetValue(ControlKey control, int value) {
    const int slot = SlotOf(control);
    Member& member = Members[static_cast<std::size_t>(slot)];
    const Kind kind = kLayout[static_cast<std::size_t>(slot)].Type;
    if (kind == Kind::Slider) {
        value = std::clamp(value, 0, kSliderMax);
    } else if (kind == Kind::CheckBox) {
        value = value != 0 ? 1 : 0;
    } else {
        return;
    }
    if (std::exchange(member.Value, value) == value) {
        return;
    }
    PageValue(slot, value, member.Scale != nullptr ? ValueText(*member.Scale, value).c_str() : "");
    Notify(control.Name);
}

void WebControls::SetEnabled(ControlKey control, bool enabled) {
    const int slot = SlotOf(control);
    Members[static_cast<std::size_t>(slot)].Enabled = enabled;
    PageEnabled(slot, enabled);
}

void WebControls::SetBold(ControlKey control, bool bold) {
    PageBold(SlotOf(control), bold);
}

void WebControls::SetBackColour(ControlKey control, Colour colour) {
    const int slot = SlotOf(control);
    Members[static_cast<std::size_t>(slot)].Back = colour;
    Announced.Coloured(control, colour);
    ShowColours(slot);
}

// The controls the panel shows in the warning style describe the style they are in, once the
// handler that wrote their colours has ended.
void WebControls::ShowWarningsInDescriptions() {
    const bool dish = Value({Ctl::Check2}) != 0;
    for (std::size_t slot = 0; slot < kLayout.size(); ++slot) {
        const ControlKey control{kLayout[slot].Name, kLayout[slot].Index};
        Member& member = Members[slot];
        const auto description =
            WarningDescription(control, member.Back == Colour::WindowText, dish);
        if (description && member.Description != *description) {
            member.Description = *description;
            PageDescribe(static_cast<int>(slot), member.Description.c_str());
        }
    }
}

void WebControls::SetTextColour(ControlKey control, Colour colour) {
    const int slot = SlotOf(control);
    Members[static_cast<std::size_t>(slot)].Fore = colour;
    ShowColours(slot);
}

// Black behind and white on are the control's own colours swapped (the page's stylesheet
// says which system colours those are), so that a warning stands out in every scheme.
void WebControls::ShowColours(int slot) {
    const Member& member = Members[static_cast<std::size_t>(slot)];
    PageWarned(slot, member.Back == Colour::WindowText, member.Fore == Colour::Window);
}

void WebControls::SetAlignment(ControlKey control, Alignment alignment) {
    PageAlign(SlotOf(control), static_cast<int>(alignment));
}

void WebControls::SetFocus(ControlKey control) {
    PageFocus(SlotOf(control));
}

void WebControls::AddItem(ControlKey control, std::string_view item) {
    const int slot = SlotOf(control);
    Members[static_cast<std::size_t>(slot)].Items.emplace_back(item);
    PageItem(slot, std::string(item).c_str());
}

void WebControls::SetScale(ControlKey slider, const SliderScale& scale) {
    const int slot = SlotOf(slider);
    Member& member = Members[static_cast<std::size_t>(slot)];
    member.Scale = &scale;
    PageName(slot, SliderName(scale).c_str());
    PageValue(slot, member.Value, ValueText(scale, member.Value).c_str());
}

// The page shows the window's client area alone, with no frame round it.
TwipSize WebControls::WindowSize() const {
    return {kClientWidth, kClientHeight};
}

TwipSize WebControls::ScreenSize() const {
    return {PageWidth() * kTwipsPerPixel, PageHeight() * kTwipsPerPixel};
}

// The page's stylesheet centres the window in the browser's viewport whatever its size, so a
// position asked for changes nothing.
void WebControls::MoveWindow(int /*left*/, int /*top*/) {}

void WebControls::Close() {
    PageClose();
}

void WebControls::Show() {
    Notify(Ctl::Form1);
    if (FirstInTabOrder >= 0) {
        PageFocus(FirstInTabOrder);
    }
}

void WebControls::UserValue(int slot, int value) {
    if (Members[static_cast<std::size_t>(slot)].Enabled) {
        const LayoutEntry& entry = kLayout[static_cast<std::size_t>(slot)];
        SetValue({entry.Name, entry.Index}, value);
    }
}

void WebControls::UserClick(int slot) {
    Member& member = Members[static_cast<std::size_t>(slot)];
    const LayoutEntry& entry = kLayout[static_cast<std::size_t>(slot)];
    if (!member.Enabled) {
        return;
    }
    if (entry.Type == Kind::CheckBox) {
        member.Value ^= 1;
        PageValue(slot, member.Value, "");
    }
    Notify(entry.Name);
}

void WebControls::UserChoose(int slot, int item) {
    Member& member = Members[static_cast<std::size_t>(slot)];
    if (item < 0 || static_cast<std::size_t>(item) >= member.Items.size()) {
        return;
    }
    member.Text = member.Items[static_cast<std::size_t>(item)];
    PageText(slot, member.Text.c_str());
    Notify(kLayout[static_cast<std::size_t>(slot)].Name);
}

}  // namespace corvatel
