// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/web_window.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "form/accessible.h"
#include "form/faces.h"

namespace corvatel {

namespace {

// The page's side (widgets.js), one call per write.
EM_JS(void, PageStart,
      (const char* caption, int width, int height, int sliderMax, int smallChange, int largeChange),
      {
          Module.cv.start(UTF8ToString(caption), width, height, sliderMax, smallChange,
                          largeChange);
      });
EM_JS(void, PageFont, (const char* setting, const char* faces, int pixels, bool bold),
      { Module.cv.font(UTF8ToString(setting), UTF8ToString(faces), pixels, bold); });
EM_JS(void, PageCreate,
      (int row, const char* kind, int parent, const char* id, int left, int top, int width,
       int height, const char* text, const char* font, const char* align, int tab),
      {
          Module.cv.create(row, UTF8ToString(kind), parent, UTF8ToString(id), left, top, width,
                           height, UTF8ToString(text), UTF8ToString(font), UTF8ToString(align),
                           tab);
      });
EM_JS(void, PageText, (int row, const char* text), { Module.cv.text(row, UTF8ToString(text)); });
EM_JS(void, PageValue, (int row, int value, const char* said),
      { Module.cv.value(row, value, UTF8ToString(said)); });
EM_JS(void, PageEnabled, (int row, bool on), { Module.cv.enabled(row, on); });
EM_JS(void, PageBold, (int row, bool on), { Module.cv.bold(row, on); });
EM_JS(void, PageWarned, (int row, bool back, bool fore), { Module.cv.warned(row, back, fore); });
EM_JS(void, PageAlign, (int row, const char* align),
      { Module.cv.align(row, UTF8ToString(align)); });
EM_JS(void, PageFocus, (int row), { Module.cv.focus(row); });
EM_JS(void, PageItem, (int row, const char* text), { Module.cv.item(row, UTF8ToString(text)); });
EM_JS(void, PageName, (int row, const char* text), { Module.cv.name(row, UTF8ToString(text)); });
EM_JS(void, PageDescribe, (int row, const char* text),
      { Module.cv.describe(row, UTF8ToString(text)); });
EM_JS(void, PageRelate, (int label, int target, bool names),
      { Module.cv.relate(label, target, names); });
EM_JS(void, PageNamedByCaption, (int row), { Module.cv.namedByCaption(row); });
EM_JS(void, PageSettleAfter, (int ms), { Module.cv.settleAfter(ms); });
EM_JS(void, PageSay, (const char* text), { Module.cv.say(UTF8ToString(text)); });
EM_JS(void, PageCopy, (const char* text), { Module.cv.copy(UTF8ToString(text)); });
EM_JS(void, PageClose, (), { Module.cv.close(); });
EM_JS(int, PageWidth, (), { return window.innerWidth; });
EM_JS(int, PageHeight, (), { return window.innerHeight; });

// The page's names for the form's kinds, font settings and alignments: the classes its
// stylesheet and widgets.js know them by, and the CSS text alignments.
const char* ClassOf(Kind kind) {
    switch (kind) {
        case Kind::Frame:
            return "frame";
        case Kind::Label:
            return "label";
        case Kind::TextBox:
            return "box";
        case Kind::Slider:
            return "slider";
        case Kind::CheckBox:
            return "check";
        case Kind::ComboBox:
            return "combo";
        case Kind::Button:
            break;
    }
    return "button";
}

// None has no class: its controls take the window's font.
const char* ClassOf(FontSetting setting) {
    switch (setting) {
        case FontSetting::Standard:
            return "standard";
        case FontSetting::Banner:
            return "banner";
        case FontSetting::Window:
            return "window";
        case FontSetting::None:
            break;
    }
    return "";
}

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

// Whether the form writes a control's description: a band's readout (its column, unit and
// verdict) and antenna box (the warning). A caption pointed at it with aria-describedby would
// take the place of that description in the browser; the control's name says its band
// already.
bool DescribedByTheForm(ControlKey control) {
    return ReadoutDescription(control, "").has_value() ||
           WarningDescription(control, false, false).has_value();
}

// A font setting's faces as a CSS family list, in the form's order.
std::string FamiliesOf(FontSetting setting) {
    std::string families;
    for (const std::string_view face : FacesOf(setting)) {
        families += (families.empty() ? "\"" : ", \"") + std::string(face) + "\"";
    }
    return families;
}

}  // namespace

int WebWindow::RowOf(ControlKey control) {
    return static_cast<int>(&EntryOf(control) - kLayout.data());
}

WebWindow::WebWindow() {
    PageStart(WindowCaption().c_str(), PixelsOf(kClientWidth), PixelsOf(kClientHeight), kSliderMax,
              kSliderSmallChange, kSliderLargeChange);
    for (const FontSetting setting :
         {FontSetting::Standard, FontSetting::Banner, FontSetting::Window}) {
        const FontStyle style = FontStyleOf(setting);
        PageFont(ClassOf(setting), FamiliesOf(setting).c_str(), style.Pixels, style.Bold);
    }
    for (std::size_t row = 0; row < kLayout.size(); ++row) {
        const LayoutEntry& entry = kLayout[row];
        const int parent = entry.Container == Ctl::Form1 ? -1 : RowOf({entry.Container});
        const std::string text = InitialText(entry);
        const int r = static_cast<int>(row);
        PageCreate(r, ClassOf(entry.Type), parent, IdOf(KeyOf(entry)).c_str(), PixelsOf(entry.Left),
                   PixelsOf(entry.Top), PixelsOf(entry.Width), PixelsOf(entry.Height), text.c_str(),
                   ClassOf(entry.Font), CssAlignment(entry.Align),
                   TakesFocus(entry.Type) ? entry.Tab : -1);
        Members[row].Text = text;
        // A captioned control is named by its caption and described by what it is for; the
        // others are named by what they are for, a band's readout described by its column.
        if (NamedByCaption(entry)) {
            PageNamedByCaption(r);
        } else {
            PageName(r, entry.Purpose);
        }
        if (const std::optional<std::string> description = InitialDescription(entry)) {
            PageDescribe(r, description->c_str());
        }
    }
    for (const CaptionPair& pair : kCaptions) {
        const ControlKey target = pair.Target;
        const bool names = NamedByCaption(EntryOf(target));
        if (names || !DescribedByTheForm(target)) {
            PageRelate(RowOf(pair.Label), RowOf(target), names);
        }
    }
}

void WebWindow::Bind(Ctl control, Handler handler) {
    Core.Bind(control, std::move(handler));
}

void WebWindow::BindCommand(Command command, CommandHandler handler) {
    Core.BindCommand(command, std::move(handler));
}

// Called inside the key's handler, while the browser still counts the key as the user's
// gesture, which writing to the clipboard needs.
void WebWindow::Copy(std::string_view text) {
    PageCopy(std::string(text).c_str());
}

void WebWindow::ShowResults(const BudgetResults& results) {
    Core.ShowResults(results);
}

void WebWindow::Describe(ControlKey control, std::string_view description) {
    PageDescribe(RowOf(control), std::string(description).c_str());
}

// The page has one live region, which says a sentence wherever the focus is.
void WebWindow::Announce(Ctl /*changed*/, std::string_view sentence) {
    PageSay(std::string(sentence).c_str());
}

void WebWindow::StartSettleTimer(int milliseconds) {
    PageSettleAfter(milliseconds);
}

void WebWindow::Settled() {
    Core.Settle();
}

bool WebWindow::UserKey(KeyChord key) {
    return Core.KeyPressed(key);
}

void WebWindow::SetText(ControlKey control, std::string_view text) {
    const int row = RowOf(control);
    Member& member = Members[static_cast<std::size_t>(row)];
    member.Text = text;
    PageText(row, member.Text.c_str());
}

std::string WebWindow::Text(ControlKey control) const {
    return Members[static_cast<std::size_t>(RowOf(control))].Text;
}

int WebWindow::Value(ControlKey control) const {
    return Members[static_cast<std::size_t>(RowOf(control))].Value;
}

void WebWindow::SetValue(ControlKey control, int value) {
    const int row = RowOf(control);
    Member& member = Members[static_cast<std::size_t>(row)];
    const Kind kind = kLayout[static_cast<std::size_t>(row)].Type;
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
    PageValue(row, value, member.Scale != nullptr ? ValueText(*member.Scale, value).c_str() : "");
    Core.Notify(control.Name);
}

void WebWindow::SetEnabled(ControlKey control, bool enabled) {
    const int row = RowOf(control);
    Members[static_cast<std::size_t>(row)].Enabled = enabled;
    PageEnabled(row, enabled);
}

void WebWindow::SetBold(ControlKey control, bool bold) {
    PageBold(RowOf(control), bold);
}

void WebWindow::SetBackColour(ControlKey control, Colour colour) {
    const int row = RowOf(control);
    Members[static_cast<std::size_t>(row)].Back = colour;
    ShowColours(row);
}

void WebWindow::SetTextColour(ControlKey control, Colour colour) {
    const int row = RowOf(control);
    Members[static_cast<std::size_t>(row)].Fore = colour;
    ShowColours(row);
}

// The text's colour behind and the background's on are the control's own colours swapped (the
// page's stylesheet says which system colours those are), so that a warning stands out in every
// scheme.
void WebWindow::ShowColours(int row) {
    const Member& member = Members[static_cast<std::size_t>(row)];
    PageWarned(row, member.Back == Colour::WindowText, member.Fore == Colour::Window);
}

void WebWindow::SetAlignment(ControlKey control, Alignment alignment) {
    PageAlign(RowOf(control), CssAlignment(alignment));
}

void WebWindow::SetFocus(ControlKey control) {
    PageFocus(RowOf(control));
}

void WebWindow::AddItem(ControlKey control, std::string_view item) {
    const int row = RowOf(control);
    Members[static_cast<std::size_t>(row)].Items.emplace_back(item);
    PageItem(row, std::string(item).c_str());
}

void WebWindow::SetScale(ControlKey slider, const SliderScale& scale) {
    const int row = RowOf(slider);
    Member& member = Members[static_cast<std::size_t>(row)];
    member.Scale = &scale;
    PageName(row, SliderName(scale).c_str());
    PageValue(row, member.Value, ValueText(scale, member.Value).c_str());
}

// The page shows the window's client area alone, with no frame round it.
TwipSize WebWindow::WindowSize() const {
    return {kClientWidth, kClientHeight};
}

TwipSize WebWindow::ScreenSize() const {
    return {PageWidth() * kTwipsPerPixel, PageHeight() * kTwipsPerPixel};
}

// The page's stylesheet centres the window in the browser's viewport whatever its size, so a
// position asked for changes nothing.
void WebWindow::MoveWindow(int /*left*/, int /*top*/) {}

void WebWindow::Close() {
    PageClose();
}

void WebWindow::Show() {
    Core.Notify(Ctl::Form1);
    PageFocus(RowOf(KeyOf(FirstTabStop())));
}

void WebWindow::UserValue(int row, int value) {
    if (Members[static_cast<std::size_t>(row)].Enabled) {
        const LayoutEntry& entry = kLayout[static_cast<std::size_t>(row)];
        SetValue(KeyOf(entry), value);
    }
}

void WebWindow::UserClick(int row) {
    Member& member = Members[static_cast<std::size_t>(row)];
    const LayoutEntry& entry = kLayout[static_cast<std::size_t>(row)];
    if (!member.Enabled) {
        return;
    }
    if (entry.Type == Kind::CheckBox) {
        member.Value ^= 1;
        PageValue(row, member.Value, "");
    }
    Core.Notify(entry.Name);
}

void WebWindow::UserChoose(int row, int item) {
    Member& member = Members[static_cast<std::size_t>(row)];
    if (item < 0 || static_cast<std::size_t>(item) >= member.Items.size()) {
        return;
    }
    member.Text = member.Items[static_cast<std::size_t>(item)];
    PageText(row, member.Text.c_str());
    Core.Notify(kLayout[static_cast<std::size_t>(row)].Name);
}

}  // namespace corvatel
