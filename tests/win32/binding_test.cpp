// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Win32 binding under Wine, checked against the panel on the fake window
// (tests/fake_controls.h), event for event. Both panels run in this process: the real one on
// native controls that a seeded random sequence of user actions drives through SendInput
// (keys on the focused slider and combo box, mouse clicks on the scroll arrows, the check
// boxes and the default-settings button), the other on the fake, where each action is played
// as its effect at the seam. After every action every control's text, position or value,
// enabled state, weight, colours, alignment, list and the descriptions the binding core gives
// must agree, and every text must fit its control. Besides: the notify-on-change rule, the
// layout's geometry and tab order at every resolution from 100 to 200 per cent with every text
// still fitting, the accessible names and descriptions, the announcement after a change, the
// budget read on its key, and the visual styles left in a dark colour scheme.
//
// CORVATEL_SEED and CORVATEL_EVENTS choose the sequence and its length.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <oleacc.h>
#include <uxtheme.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "form/accessible.h"
#include "form/binding.h"
#include "form/faces.h"
#include "form/keys.h"
#include "form/layout.h"
#include "panel/panel.h"
#include "tests/behaviour_table.h"
#include "tests/fake_controls.h"
#include "tests/notify_contract.h"
#include "win32/text.h"
#include "win32/win32_window.h"

namespace corvatel {
namespace {

unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtoul(text, nullptr, 10) : fallback;
}

// Handles every message waiting, as the window's loop does, until none is left.
void Pump(Win32Window& window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        window.Dispatch(message);
    }
}

void Key(Win32Window& window, WORD key) {
    INPUT strokes[2]{};
    for (INPUT& stroke : strokes) {
        stroke.type = INPUT_KEYBOARD;
        stroke.ki.wVk = key;
    }
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, strokes, sizeof(INPUT));
    Pump(window);
}

// One of the window's own keys, its modifiers held round the letter, as the keyboard sends it.
void Chord(Win32Window& window, KeyChord chord) {
    std::vector<WORD> held;
    if (chord.Ctrl) {
        held.push_back(VK_CONTROL);
    }
    if (chord.Alt) {
        held.push_back(VK_MENU);
    }
    if (chord.Shift) {
        held.push_back(VK_SHIFT);
    }
    std::vector<INPUT> strokes;
    const auto stroke = [&](WORD key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = flags;
        strokes.push_back(input);
    };
    for (const WORD key : held) {
        stroke(key, 0);
    }
    stroke(static_cast<WORD>(chord.Letter), 0);
    stroke(static_cast<WORD>(chord.Letter), KEYEVENTF_KEYUP);
    for (auto key = held.rbegin(); key != held.rend(); ++key) {
        stroke(*key, KEYEVENTF_KEYUP);
    }
    SendInput(static_cast<UINT>(strokes.size()), strokes.data(), sizeof(INPUT));
    Pump(window);
}

// A left click at a point of the screen.
void Click(Win32Window& window, POINT at) {
    const int width = GetSystemMetrics(SM_CXSCREEN) - 1;
    const int height = GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT mouse[3]{};
    const DWORD moves[] = {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 3; ++i) {
        mouse[i].type = INPUT_MOUSE;
        mouse[i].mi.dx = MulDiv(at.x, 65535, width);
        mouse[i].mi.dy = MulDiv(at.y, 65535, height);
        mouse[i].mi.dwFlags = moves[i] | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    SendInput(3, mouse, sizeof(INPUT));
    Pump(window);
}

POINT ScreenPoint(HWND control, int x, int y) {
    POINT at{x, y};
    ClientToScreen(control, &at);
    return at;
}

POINT CentreOf(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    return ScreenPoint(control, client.right / 2, client.bottom / 2);
}

// The colours a control is drawn in, as the window answers the control's WM_CTLCOLOR*.
struct Drawn {
    COLORREF Back, Text;
};

Drawn DrawnColours(HWND form, HWND control, const LayoutEntry& entry) {
    const UINT message = entry.Type == Kind::TextBox ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(form, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    const Drawn drawn{GetBkColor(dc), GetTextColor(dc)};
    DeleteDC(dc);
    return drawn;
}

// The design's colours on Windows: a label's normal colours are the window's face and text,
// a box's its own background and text; white and black are those normal colours, so that a
// warning swaps them.
COLORREF Expected(Colour colour, const LayoutEntry& entry) {
    const bool text = colour == Colour::WindowText || colour == Colour::ButtonText;
    if (entry.Type == Kind::Label) {
        return GetSysColor(text ? COLOR_BTNTEXT : COLOR_BTNFACE);
    }
    return GetSysColor(text ? COLOR_WINDOWTEXT : COLOR_WINDOW);
}

std::vector<std::string> ItemsOf(HWND combo) {
    std::vector<std::string> items;
    const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1,
                          L'\0');
        item.resize(static_cast<std::size_t>(
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        items.push_back(Narrow(item));
    }
    return items;
}

bool IsBold(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font.lfWeight >= FW_BOLD;
}

Alignment AlignmentOf(HWND label) {
    switch (GetWindowLongW(label, GWL_STYLE) & SS_TYPEMASK) {
        case SS_RIGHT:
            return Alignment::Right;
        case SS_CENTER:
            return Alignment::Centre;
        default:
            return Alignment::Left;
    }
}

// The fake as the layout builds the window, before the panel writes to it: each control's
// caption or placeholder, its font's weight and its alignment.
void StartAsBuilt(FakeControls& fake) {
    for (const LayoutEntry& entry : kLayout) {
        const ControlKey key{entry.Name, entry.Index};
        FakeControls::State& state = fake.At(key);
        state.Text = InitialText(entry);
        state.Bold = FontStyleOf(entry.Font).Bold;
        state.Align = entry.Align;
    }
}

// Every control of the window against the fake. Returns the differences, one line each.
std::vector<std::string> Differences(const Win32Window& window, const FakeControls& fake) {
    std::vector<std::string> found;
    const auto differ = [&](const LayoutEntry& entry, const char* what, const std::string& real,
                            const std::string& expected) {
        if (real != expected) {
            found.push_back(IdOf({entry.Name, entry.Index}) + " " + what + ": \"" + real +
                            "\", the fake \"" + expected + "\"");
        }
    };
    for (const LayoutEntry& entry : kLayout) {
        const ControlKey key{entry.Name, entry.Index};
        HWND control = window.Handle(key);
        const FakeControls::State state = fake.Of(key);
        if (entry.Type != Kind::Slider) {
            differ(entry, "text", WindowText(control), state.Text);
        }
        if (entry.Type == Kind::Slider || entry.Type == Kind::CheckBox) {
            differ(entry, "value", std::to_string(window.Value(key)), std::to_string(state.Value));
        }
        if (entry.Type == Kind::Slider) {
            differ(entry, "scroll position", std::to_string(GetScrollPos(control, SB_CTL)),
                   std::to_string(state.Value));
        }
        differ(entry, "enabled", std::to_string(IsWindowEnabled(control) != 0),
               std::to_string(state.Enabled));
        if (entry.Type == Kind::Label) {
            differ(entry, "bold", std::to_string(IsBold(control)), std::to_string(state.Bold));
            differ(entry, "alignment", std::to_string(static_cast<int>(AlignmentOf(control))),
                   std::to_string(static_cast<int>(state.Align)));
        }
        if (entry.Type == Kind::Label || entry.Type == Kind::TextBox) {
            const Drawn drawn = DrawnColours(window.Form(), control, entry);
            differ(entry, "background", std::to_string(drawn.Back),
                   std::to_string(Expected(state.Back, entry)));
            differ(entry, "text colour", std::to_string(drawn.Text),
                   std::to_string(Expected(state.Fore, entry)));
        }
        const auto described = fake.Descriptions.find({entry.Name, entry.Index});
        if (described != fake.Descriptions.end()) {
            differ(entry, "description",
                   window.Accessible().Told(control, Annotations::Said::Description),
                   described->second);
        }
        if (entry.Type == Kind::ComboBox) {
            const std::vector<std::string> items = ItemsOf(control);
            differ(entry, "items", std::to_string(items.size()),
                   std::to_string(state.Items.size()));
            for (std::size_t i = 0; i < std::min(items.size(), state.Items.size()); ++i) {
                differ(entry, "item", items[i], state.Items[i]);
            }
        }
    }
    return found;
}

// The size that a text needs in a control, in the control's font, pixels.
SIZE Extent(HWND control, const std::wstring& text, UINT format, int width) {
    HDC dc = GetDC(control);
    auto* font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font);
    RECT box{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              format | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {box.right, box.bottom};
}

// Every text inside its control: a label's lines, word-wrapped, within its height; a box's,
// the combo box's and a frame's on one line within the room the control leaves it; a
// button's and a check box's as the control itself measures what it needs.
std::vector<std::string> Unfitting(const Win32Window& window) {
    std::vector<std::string> found;
    for (const LayoutEntry& entry : kLayout) {
        HWND control = window.Handle({entry.Name, entry.Index});
        const std::wstring text = Wide(WindowText(control));
        if (text.empty() || entry.Type == Kind::Slider) {
            continue;
        }
        RECT client;
        GetClientRect(control, &client);
        int room = client.right;
        int height = client.bottom;
        SIZE needed{};
        switch (entry.Type) {
            case Kind::Label:
                needed = Extent(control, text, DT_WORDBREAK, room);
                break;
            case Kind::TextBox: {
                const auto margins = static_cast<DWORD>(SendMessageW(control, EM_GETMARGINS, 0, 0));
                room -= LOWORD(margins) + HIWORD(margins);
                needed = Extent(control, text, DT_SINGLELINE, 0);
                break;
            }
            case Kind::ComboBox: {
                COMBOBOXINFO parts{};
                parts.cbSize = sizeof parts;
                GetComboBoxInfo(control, &parts);
                room = parts.rcItem.right - parts.rcItem.left;
                height = parts.rcItem.bottom - parts.rcItem.top;
                for (const std::string& item : ItemsOf(control)) {
                    const SIZE each = Extent(control, Wide(item), DT_SINGLELINE, 0);
                    needed.cx = std::max(needed.cx, each.cx);
                }
                needed.cx = std::max(needed.cx, Extent(control, text, DT_SINGLELINE, 0).cx);
                needed.cy = Extent(control, text, DT_SINGLELINE, 0).cy;
                break;
            }
            case Kind::Frame:
                // The caption starts a few pixels in from the frame's corner.
                needed = Extent(control, text, DT_SINGLELINE, 0);
                needed.cx += 2 * GetSystemMetricsForDpi(SM_CXEDGE, window.Dpi()) +
                             MulDiv(8, static_cast<int>(window.Dpi()), 96);
                break;
            case Kind::CheckBox:
            case Kind::Button:
                SendMessageW(control, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&needed));
                break;
            case Kind::Slider:
                break;
        }
        if (needed.cx > room || needed.cy > height) {
            found.push_back(IdOf({entry.Name, entry.Index}) + " \"" + Narrow(text) + "\" needs " +
                            std::to_string(needed.cx) + "x" + std::to_string(needed.cy) +
                            " px, has " + std::to_string(room) + "x" + std::to_string(height) +
                            " at " + std::to_string(window.Dpi()) + " dpi");
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += line + "\n";
    }
    return joined;
}

// What the window shows, as the behaviour table reads it: its texts, the warning style as the
// colours it is drawn in, the check boxes' values and the descriptions told.
ShownWindow Shown(const Win32Window& window) {
    const auto drawnWarned = [&window](ControlKey c) {
        const LayoutEntry& entry = EntryOf(c);
        return DrawnColours(window.Form(), window.Handle(c), entry).Back ==
               Expected(Colour::WindowText, entry);
    };
    return {
        [&window](ControlKey c) { return WindowText(window.Handle(c)); },
        drawnWarned,
        [&window](ControlKey c) { return window.Value(c) != 0; },
        [&window](ControlKey c) {
            return window.Accessible().Told(window.Handle(c), Annotations::Said::Description);
        },
    };
}

class Win32Binding : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
    }

    // The panel on the real window and the panel on the fake, both loaded and shown.
    void StartBoth() {
        auto real = std::make_unique<Win32Window>();
        Window = real.get();
        RealPanel = std::make_unique<Panel>(std::move(real));
        auto fake = std::make_unique<FakeControls>();
        Fake = fake.get();
        StartAsBuilt(*Fake);
        FakePanel = std::make_unique<Panel>(std::move(fake));
        RealPanel->Run();
        FakePanel->Run();
        Pump(*Window);
    }

    void TearDown() override {
        RealPanel.reset();
        FakePanel.reset();
    }

    Win32Window* Window = nullptr;
    FakeControls* Fake = nullptr;
    std::unique_ptr<Panel> RealPanel;
    std::unique_ptr<Panel> FakePanel;
};

TEST_F(Win32Binding, KeepsTheNotifyOnChangeRule) {
    Win32Window window;
    ExpectNotifyOnChange(window);
}

// The layout on the window: each control where its frames put it, at its size, at every
// resolution; the frames below every control; Tab in the layout's order; every text inside
// its control.
TEST_F(Win32Binding, FollowsTheLayoutAtEveryResolution) {
    StartBoth();
    std::printf("Text drawn in %s, the title in %s\n",
                Narrow(Window->Face(FontSetting::Standard)).c_str(),
                Narrow(Window->Face(FontSetting::Banner)).c_str());
    for (const UINT dpi : {96u, 120u, 144u, 168u, 192u}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        RECT suggested;
        GetWindowRect(Window->Form(), &suggested);
        SendMessageW(Window->Form(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        Pump(*Window);
        ASSERT_EQ(Window->Dpi(), dpi);
        RECT client;
        GetClientRect(Window->Form(), &client);
        EXPECT_EQ(client.right, MulDiv(kClientWidth, static_cast<int>(dpi), 1440));
        EXPECT_EQ(client.bottom, MulDiv(kClientHeight, static_cast<int>(dpi), 1440));
        for (const LayoutEntry& entry : kLayout) {
            HWND control = Window->Handle({entry.Name, entry.Index});
            SCOPED_TRACE(IdOf({entry.Name, entry.Index}));
            POINT at{entry.Left, entry.Top};
            for (Ctl frame = entry.Container; frame != Ctl::Form1;
                 frame = EntryOf({frame}).Container) {
                at.x += EntryOf({frame}).Left;
                at.y += EntryOf({frame}).Top;
            }
            RECT placed;
            GetWindowRect(control, &placed);
            MapWindowPoints(nullptr, Window->Form(), reinterpret_cast<POINT*>(&placed), 2);
            const auto px = [dpi](int twips) { return MulDiv(twips, static_cast<int>(dpi), 1440); };
            EXPECT_EQ(placed.left, px(at.x));
            EXPECT_EQ(placed.top, px(at.y));
            EXPECT_EQ(placed.right - placed.left, px(entry.Width));
            if (entry.Type != Kind::ComboBox) {  // its height includes the list
                EXPECT_EQ(placed.bottom - placed.top, px(entry.Height));
            }
        }
        const std::vector<std::string> unfitting = Unfitting(*Window);
        EXPECT_TRUE(unfitting.empty()) << Joined(unfitting);
    }

    // Frames last in the z-order, below every other control.
    bool frameSeen = false;
    for (HWND child = GetWindow(Window->Form(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[16];
        GetClassNameW(child, kind, 16);
        const bool frame = (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX &&
                           lstrcmpiW(kind, L"Button") == 0;
        EXPECT_FALSE(frameSeen && !frame) << "a control lies below a frame";
        frameSeen = frameSeen || frame;
    }

    // Tab from HScroll2, the first control, through every control that takes the focus.
    std::vector<const LayoutEntry*> order;
    for (const LayoutEntry& entry : kLayout) {
        if (entry.Type != Kind::Frame && entry.Type != Kind::Label) {
            order.push_back(&entry);
        }
    }
    std::sort(order.begin(), order.end(),
              [](const LayoutEntry* a, const LayoutEntry* b) { return a->Tab < b->Tab; });
    Window->SetFocus({order.front()->Name, order.front()->Index});
    for (std::size_t i = 1; i <= order.size(); ++i) {
        const LayoutEntry& next = *order[i % order.size()];
        if (!IsWindowEnabled(Window->Handle({next.Name, next.Index}))) {
            continue;  // Check1 in the gain mode
        }
        Key(*Window, VK_TAB);
        HWND focus = GetFocus();
        if (next.Type == Kind::ComboBox) {
            focus = GetParent(focus);  // the focus is in its edit field
        }
        EXPECT_EQ(focus, Window->Handle({next.Name, next.Index}))
            << "Tab should reach " << IdOf({next.Name, next.Index});
    }
}

// The window placed on the working area, frame included, and kept inside it wherever the
// panel asks for it: a place off any edge moves back to that edge.
TEST_F(Win32Binding, KeepsTheWindowOnTheWorkingArea) {
    Win32Window window;
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT frame{};
    GetWindowRect(window.Form(), &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ASSERT_LE(width, area.right - area.left) << "the window fits the test's screen";
    const int away = 1000 * kTwipsPerInch;  // many screens away, twips
    const struct Case {
        const char* What;
        int Left, Top;  // twips from the area's corner
        LONG X, Y;      // where the frame's corner goes, pixels
    } cases[] = {
        {"the area's corner", 0, 0, area.left, area.top},
        {"one inch in", kTwipsPerInch, kTwipsPerInch, area.left + static_cast<LONG>(window.Dpi()),
         area.top + static_cast<LONG>(window.Dpi())},
        {"off the left and top", -away, -away, area.left, area.top},
        {"off the right and bottom", away, away, area.right - width, area.bottom - height},
    };
    for (const Case& c : cases) {
        window.MoveWindow(c.Left, c.Top);
        GetWindowRect(window.Form(), &frame);
        EXPECT_EQ(frame.left, c.X) << c.What;
        EXPECT_EQ(frame.top, c.Y) << c.What;
    }
}

// The random sequence, real input on the real window, its effect on the fake.
TEST_F(Win32Binding, MatchesThePanelOnTheFakeEventForEvent) {
    StartBoth();
    const unsigned long seed = EnvNumber("CORVATEL_SEED", 23);
    const unsigned long events = EnvNumber("CORVATEL_EVENTS", 300);
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const Ctl sliders[] = {Ctl::HScroll1, Ctl::HScroll2, Ctl::HScroll3,
                           Ctl::HScroll4, Ctl::HScroll5, Ctl::HScroll6};
    struct SliderKey {
        WORD Key;
        const char* Name;
        int Step;  // positions; 0: to the start, kSliderMax: to the end
        bool To;
    } keys[] = {{VK_LEFT, "Left", -kSliderSmallChange, false},
                {VK_RIGHT, "Right", kSliderSmallChange, false},
                {VK_UP, "Up", -kSliderSmallChange, false},
                {VK_DOWN, "Down", kSliderSmallChange, false},
                {VK_PRIOR, "PageUp", -kSliderLargeChange, false},
                {VK_NEXT, "PageDown", kSliderLargeChange, false},
                {VK_HOME, "Home", 0, true},
                {VK_END, "End", kSliderMax, true}};
    const auto moveFake = [&](Ctl slider, int position) {
        Fake->SetValue({slider}, std::clamp(position, 0, kSliderMax));
    };
    int compared = 0;
    for (unsigned long event = 0; event < events; ++event) {
        std::string action;
        const unsigned what = random() % 16;
        if (what < 9) {
            const Ctl slider = sliders[random() % std::size(sliders)];
            const SliderKey& key = keys[random() % std::size(keys)];
            action = std::string(key.Name) + " on " + NameOf(slider);
            Window->SetFocus({slider});
            Fake->SetFocus({slider});
            Key(*Window, key.Key);
            const int now = Fake->Value({slider});
            moveFake(slider, key.To ? key.Step : now + key.Step);
        } else if (what < 11) {
            // A click on a scroll arrow: one small change.
            const Ctl slider = sliders[random() % std::size(sliders)];
            const bool right = random() % 2 == 1;
            action = std::string("click on the ") + (right ? "right" : "left") + " arrow of " +
                     NameOf(slider);
            HWND bar = Window->Handle({slider});
            RECT client;
            GetClientRect(bar, &client);
            const int arrow = client.bottom;  // the arrows are square
            Click(*Window, ScreenPoint(bar, right ? client.right - arrow / 2 : arrow / 2,
                                       client.bottom / 2));
            const int now = Fake->Value({slider});
            moveFake(slider, now + (right ? kSliderSmallChange : -kSliderSmallChange));
        } else if (what < 14) {
            const Ctl box = random() % 3 == 0 ? Ctl::Check1 : Ctl::Check2;
            action = std::string("click on ") + NameOf(box);
            Click(*Window, CentreOf(Window->Handle({box})));
            Fake->Click(box);
        } else if (what < 15) {
            const bool down = random() % 2 == 1;
            action = std::string(down ? "Down" : "Up") + " on Combo1";
            Window->SetFocus({Ctl::Combo1});
            Key(*Window, down ? VK_DOWN : VK_UP);
            const auto& items = Fake->Of({Ctl::Combo1}).Items;
            const auto at = std::find(items.begin(), items.end(), Fake->Text({Ctl::Combo1}));
            ASSERT_NE(at, items.end()) << "the combo box shows no item of its list";
            const auto index = at - items.begin() + (down ? 1 : -1);
            if (index >= 0 && index < static_cast<long>(items.size())) {
                Fake->Choose(items[static_cast<std::size_t>(index)]);
            }
        } else {
            action = "click on Command1";
            Click(*Window, CentreOf(Window->Handle({Ctl::Command1})));
            Fake->Click(Ctl::Command1);
        }
        const std::vector<std::string> differences = Differences(*Window, *Fake);
        ASSERT_TRUE(differences.empty())
            << "seed " << seed << ", event " << event << " (" << action << "):\n"
            << Joined(differences);
        const std::vector<std::string> unfitting = Unfitting(*Window);
        ASSERT_TRUE(unfitting.empty())
            << "seed " << seed << ", event " << event << " (" << action << "):\n"
            << Joined(unfitting);
        ++compared;
    }
    std::printf("%d events, every control equal to the fake's after each\n", compared);
}

// What screen readers are told: each control's name and description from the form's facts
// (its caption or role; a bare check box its caption label's text), the sliders named and
// valued in their quantities as they move, each echo readout described with its band's
// verdict, and the warning in the descriptions of the controls that show it, in both modes.
// Checked as the binding tells Dynamic Annotation; Wine's annotation service takes nothing
// (E_NOTIMPL), so what a Windows client reads stands on Windows.
TEST_F(Win32Binding, TellsScreenReadersTheFormsFacts) {
    StartBoth();
    const Annotations& told = Window->Accessible();
    using Said = Annotations::Said;
    for (const LayoutEntry& entry : kLayout) {
        const ControlKey key{entry.Name, entry.Index};
        SCOPED_TRACE(IdOf(key));
        HWND control = Window->Handle(key);
        if (entry.Type == Kind::Slider) {
            const SliderScale* scale = Fake->Of(key).Scale;
            ASSERT_NE(scale, nullptr);
            EXPECT_EQ(told.Told(control, Said::Name), SliderName(*scale));
            EXPECT_EQ(told.Told(control, Said::Value), ValueText(*scale, Window->Value(key)));
        } else if (!NamedByCaption(entry)) {
            EXPECT_EQ(told.Told(control, Said::Name), entry.Purpose);
        } else if (!WarningDescription(key, false, false)) {
            EXPECT_EQ(told.Told(control, Said::Description), entry.Purpose);
        }
    }
    EXPECT_EQ(told.Told(Window->Handle({Ctl::Check1}), Said::Name), EntryOf({Ctl::Label9}).Text);

    // After each change, every description as the window shows the results: the verdicts
    // in the comments column, the warning style where it is drawn.
    const ShownWindow shown = Shown(*Window);
    const auto expectResultsDescribed = [&](const char* after) {
        for (const std::string& fault : DescriptionFaults(shown)) {
            ADD_FAILURE() << after << ": " << fault;
        }
    };
    expectResultsDescribed("the load");

    // The largest antenna warns of the moon's beam in the gain mode's line.
    Window->SetFocus({Ctl::HScroll2});
    Key(*Window, VK_END);
    Fake->SetValue({Ctl::HScroll2}, kSliderMax);
    const SliderScale& antenna = *Fake->Of({Ctl::HScroll2}).Scale;
    EXPECT_EQ(told.Told(Window->Handle({Ctl::HScroll2}), Said::Value),
              ValueText(antenna, kSliderMax));
    ASSERT_EQ(Fake->Of({Ctl::Label8}).Back, Colour::WindowText)
        << "the largest antenna warns of the moon's beam";
    expectResultsDescribed("the largest antenna");

    // In dish mode the largest dish's beam is narrower than the moon on the upper bands: their
    // antenna boxes say so, and the line is the boxes' legend.
    Click(*Window, CentreOf(Window->Handle({Ctl::Check2})));
    Fake->Click(Ctl::Check2);
    ASSERT_EQ(Fake->Of({Ctl::Text9, kBandRows - 1}).Back, Colour::WindowText)
        << "the largest dish's beam is narrower than the moon at 24 GHz";
    expectResultsDescribed("dish mode");

    // A smaller dish: the boxes' warnings go with it.
    Window->SetFocus({Ctl::HScroll2});
    Key(*Window, VK_HOME);
    Fake->SetValue({Ctl::HScroll2}, 0);
    expectResultsDescribed("the smallest dish");
}

// Waits, as long as several settle times, for the window to say more than `before`
// sentences; whether it did.
bool AwaitAnnouncement(Win32Window& window, int before) {
    const ULONGLONG start = GetTickCount64();
    while (window.Speech().Count() == before &&
           GetTickCount64() - start < 10 * BindingCore::kSettleMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, BindingCore::kSettleMs, QS_ALLINPUT);
        Pump(window);
    }
    return window.Speech().Count() > before;
}

// What the window said went out as Windows lets it: UI Automation's notification, or (under
// Wine) the live region, whose text and name are the sentence.
void ExpectSaid(const Win32Window& window, const std::string& sentence) {
    EXPECT_EQ(window.Speech().LastMessage(), sentence);
    if (window.Speech().LastWay() == Announcements::Way::LiveRegion) {
        EXPECT_EQ(WindowText(window.Speech().Region()), sentence);
        EXPECT_EQ(window.Accessible().Told(window.Speech().Region(), Annotations::Said::Name),
                  sentence);
    }
}

const char* WayName(const Win32Window& window) {
    return window.Speech().LastWay() == Announcements::Way::Notification
               ? "UI Automation's notification"
               : "the live region";
}

// A change of the behaviour table, played through Windows' own input.
void Play(Win32Window& window, const BehaviourCase& c) {
    switch (c.Change) {
        case UserChange::StepRight:
            window.SetFocus({c.Control});
            Key(window, VK_RIGHT);
            break;
        case UserChange::Click:
            Click(window, CentreOf(window.Handle({c.Control})));
            break;
        case UserChange::NextItem:
            window.SetFocus({c.Control});
            Key(window, VK_DOWN);
            break;
        case UserChange::Key:
            window.SetFocus({c.Control});
            Chord(window, c.Key);
            break;
    }
}

// The behaviour table (tests/behaviour_table.h) on Windows' controls: each change announced
// once, after it has settled, with the sentence that begins as the table says; every
// description as the window shows the results.
TEST_F(Win32Binding, PlaysTheBehaviourTable) {
    StartBoth();
    EXPECT_EQ(Window->Speech().Count(), 0) << "the load is not announced";
    const ShownWindow shown = Shown(*Window);
    for (const std::string& fault : DescriptionFaults(shown)) {
        ADD_FAILURE() << "the load: " << fault;
    }
    for (const BehaviourCase& c : kBehaviourCases) {
        SCOPED_TRACE(c.What);
        const int before = Window->Speech().Count();
        Play(*Window, c);
        if (c.Change != UserChange::Key) {
            EXPECT_EQ(Window->Speech().Count(), before)
                << "said before the change settled: " << Window->Speech().LastMessage();
        }
        ASSERT_TRUE(AwaitAnnouncement(*Window, before)) << "nothing announced";
        EXPECT_EQ(Window->Speech().Count(), before + 1);
        const std::string& said = Window->Speech().LastMessage();
        EXPECT_EQ(said.rfind(c.Begins, 0), 0U) << said;
        for (const std::string& fault : DescriptionFaults(shown)) {
            ADD_FAILURE() << fault;
        }
    }
}

// After a user's change has settled, the window announces the very sentence that the panel's
// change announces on the fake window, which runs the same binding core.
TEST_F(Win32Binding, AnnouncesTheSettledResults) {
    const struct Case {
        const char* What;
        // The user's action on the real window, and its effect on the fake.
        std::function<void(Win32Window&, FakeControls&)> Act;
    } cases[] = {
        {"three pages of the power slider, heard once",
         [](Win32Window& window, FakeControls& fake) {
             for (int step = 0; step < 3; ++step) {
                 window.SetFocus({Ctl::HScroll3});
                 Key(window, VK_NEXT);
                 fake.SetValue({Ctl::HScroll3}, fake.Value({Ctl::HScroll3}) + kSliderLargeChange);
             }
         }},
        {"the mode switch",
         [](Win32Window& window, FakeControls& fake) {
             Click(window, CentreOf(window.Handle({Ctl::Check2})));
             fake.Click(Ctl::Check2);
         }},
        {"the next bandwidth from the list",
         [](Win32Window& window, FakeControls& fake) {
             window.SetFocus({Ctl::Combo1});
             Key(window, VK_DOWN);
             const auto& items = fake.Of({Ctl::Combo1}).Items;
             const auto at = std::find(items.begin(), items.end(), fake.Text({Ctl::Combo1}));
             ASSERT_TRUE(at != items.end() && at + 1 != items.end());
             fake.Choose(*(at + 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TearDown();
        StartBoth();
        const ULONGLONG start = GetTickCount64();
        c.Act(*Window, *Fake);
        ASSERT_TRUE(Fake->Said.empty() && Fake->Settling);
        Fake->Settle();
        ASSERT_EQ(Fake->Said.size(), 1U);
        const std::string& sentence = Fake->Said.front();

        ASSERT_TRUE(AwaitAnnouncement(*Window, 0)) << "nothing announced";
        EXPECT_GE(GetTickCount64() - start, BindingCore::kSettleMs / 2)
            << "announced before settling";
        EXPECT_EQ(Window->Speech().Count(), 1);
        ExpectSaid(*Window, sentence);
        std::printf("%s, announced by %s: \"%s\"\n", c.What, WayName(*Window), sentence.c_str());
    }
}

// The budget key reads the whole budget, band by band, at once and wherever the focus is in
// the window, as on the fake; the letter alone, or with another modifier, reads nothing, and
// the key changes nothing the window shows.
TEST_F(Win32Binding, ReadsTheBudgetOnItsKey) {
    StartBoth();
    KeyChord shifted = kReadBudgetKey;
    shifted.Shift = true;
    KeyChord bare = kReadBudgetKey;
    bare.Ctrl = false;
    for (const KeyChord other : {bare, shifted}) {
        Window->SetFocus({Ctl::HScroll1});
        Chord(*Window, other);
        EXPECT_EQ(Window->Speech().Count(), 0) << KeyName(other);
    }
    ASSERT_TRUE(Fake->Press(kReadBudgetKey));
    ASSERT_EQ(Fake->Said.size(), 1U);
    const std::string budget = Fake->Said.front();
    int read = 0;
    for (const Ctl focus : {Ctl::HScroll1, Ctl::Combo1, Ctl::Check2, Ctl::Command1}) {
        SCOPED_TRACE(NameOf(focus));
        Window->SetFocus({focus});
        HWND focused = GetFocus();
        Chord(*Window, kReadBudgetKey);
        ASSERT_EQ(Window->Speech().Count(), ++read) << "read at once, and once";
        ExpectSaid(*Window, budget);
        EXPECT_EQ(GetFocus(), focused) << "the key moved the focus";
        const std::vector<std::string> differences = Differences(*Window, *Fake);
        EXPECT_TRUE(differences.empty()) << Joined(differences);
    }
    std::printf("%s, read by %s: \"%s\"\n", KeyName(kReadBudgetKey).c_str(), WayName(*Window),
                budget.c_str());
}

// The colour scheme changed while the window shows: in light text on dark faces the controls
// leave the visual styles, whose light pictures would stay, and draw in the system's colours;
// back in the light scheme they take the styles again. The scheme is put back however the
// case ends; Wine keeps it above the prefix's for the rest of the session.
TEST_F(Win32Binding, LeavesTheVisualStylesInADarkScheme) {
    StartBoth();
    ASSERT_TRUE(IsThemeActive()) << "the prefix's own theme, Wine's light one, is off";
    const std::vector<std::pair<const char*, HWND>> controls = {
        {"button", Window->Handle({Ctl::Command1})},
        {"check box", Window->Handle({Ctl::Check1})},
        {"group box", Window->Handle({Ctl::Frame1})},
        {"slider", Window->Handle({Ctl::HScroll1})}};
    const auto expectStyled = [&](bool styled, const char* scheme) {
        for (const auto& [kind, control] : controls) {
            EXPECT_EQ(GetWindowTheme(control) != nullptr, styled)
                << "the " << kind << " in " << scheme;
        }
    };
    expectStyled(true, "the light scheme");

    struct Scheme {
        const std::array<int, 2> Elements{COLOR_BTNFACE, COLOR_BTNTEXT};
        const std::array<COLORREF, 2> Light{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)};
        void Set(const std::array<COLORREF, 2>& colours) const {
            SetSysColors(2, Elements.data(), colours.data());
        }
        ~Scheme() { Set(Light); }
    } scheme;
    scheme.Set({RGB(45, 45, 48), RGB(230, 230, 230)});
    Pump(*Window);
    expectStyled(false, "the dark scheme");
    scheme.Set(scheme.Light);
    Pump(*Window);
    expectStyled(true, "the light scheme again");
}

}  // namespace
}  // namespace corvatel
