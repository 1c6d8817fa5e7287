// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The form: what every binding of the window shares, with no toolkit in it. This header is the
// seam between the panel and a binding: the identities of the 79 controls of the main window,
// and the few operations and notifications that the panel uses on them. Beside it: the layout
// table (layout.h), the captions that follow the antenna mode (captions.h), the sliders' scales
// (scale.h), what a screen reader is told about each control (accessible.h) and what it is
// told after a change (announce.h). Each binding (qt/, web/, win32/) implements Controls; a
// write from code that changes a slider's position or a check box's value notifies that
// control's handler at once, inside the write, and a write that changes nothing notifies
// nothing, whichever the toolkit.

#include <functional>
#include <string>
#include <string_view>

#include "form/keys.h"
#include "form/results.h"
#include "form/scale.h"

namespace corvatel {

// Control names as the window's layout gives them; members of a control array share a name
// and differ by index.
enum class Ctl {
    Form1,
    Label1,
    Label2,
    Label3,
    Label4,
    Label5,
    Label6,
    Label7,
    Label8,
    Label9,
    Label10,
    Label11,
    Frame1,
    Frame2,
    Frame3,
    Frame4,
    Frame5,
    Frame6,
    Frame7,
    Frame8,
    Frame9,
    Text1,
    Text2,
    Text3,
    Text4,
    Text5,
    Text6,
    Text7,
    Text8,
    Text9,
    HScroll1,
    HScroll2,
    HScroll3,
    HScroll4,
    HScroll5,
    HScroll6,
    Check1,
    Check2,
    Combo1,
    Command1,
    Command2,
};

inline constexpr int kNameCount = static_cast<int>(Ctl::Command2) + 1;

// The control's name as its widget's objectName spells it.
constexpr const char* NameOf(Ctl name) {
    constexpr const char* kNames[kNameCount] = {
        "Form1",    "Label1", "Label2",   "Label3",   "Label4",   "Label5",   "Label6",
        "Label7",   "Label8", "Label9",   "Label10",  "Label11",  "Frame1",   "Frame2",
        "Frame3",   "Frame4", "Frame5",   "Frame6",   "Frame7",   "Frame8",   "Frame9",
        "Text1",    "Text2",  "Text3",    "Text4",    "Text5",    "Text6",    "Text7",
        "Text8",    "Text9",  "HScroll1", "HScroll2", "HScroll3", "HScroll4", "HScroll5",
        "HScroll6", "Check1", "Check2",   "Combo1",   "Command1", "Command2"};
    return kNames[static_cast<int>(name)];
}

// A control: its name, and for a member of a control array its index (0 to 6, 0 to 3 for
// Label2); -1 for a control that is not in an array.
struct ControlKey {
    Ctl Name;
    int Index = -1;
    friend bool operator==(const ControlKey&, const ControlKey&) = default;
};

// The control's id as every binding spells it (a widget's objectName, an element's id, the
// tests' names): its name, and an array member's index in brackets, "Text6(2)".
inline std::string IdOf(ControlKey control) {
    std::string id = NameOf(control.Name);
    if (control.Index >= 0) {
        id += '(' + std::to_string(control.Index) + ')';
    }
    return id;
}

// A control's colours in the desktop's scheme, by what they are for. Window and WindowText are
// a text box's own background and text colours, exactly white and black in the standard
// scheme; a warning is written with the two swapped, so that it stands out in a dark scheme
// too. ButtonFace and ButtonText are a label's normal colours: the face of the window and its
// text.
enum class Colour { WindowText, Window, ButtonFace, ButtonText };

enum class Alignment { Left = 0, Right = 1, Centre = 2 };

// Sizes and positions in twips, 1440 to the inch: 15 to a pixel at 96 dots per inch, the
// resolution the window was laid out at.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kLayoutDpi = 96;
inline constexpr int kTwipsPerPixel = kTwipsPerInch / kLayoutDpi;

// Twips in whole pixels at 96 dots per inch, rounded down as the layout was measured.
constexpr int PixelsOf(int twips) {
    return twips / kTwipsPerPixel;
}

// A width and height, twips.
struct TwipSize {
    int Width;
    int Height;
};

class Controls {
  public:
    using Handler = std::function<void()>;

    virtual ~Controls() = default;

    // Caption of a frame, label, check box or button; text of a text box or of the combo's
    // edit field. Texts are UTF-8.
    virtual void SetText(ControlKey control, std::string_view text) = 0;
    // The text of the combo box's edit field.
    virtual std::string Text(ControlKey control) const = 0;
    // A slider's position (0 to 32767) or a check box's value (0 unchecked, 1 checked).
    virtual int Value(ControlKey control) const = 0;
    virtual void SetValue(ControlKey control, int value) = 0;
    virtual void SetEnabled(ControlKey control, bool enabled) = 0;
    // Label styles.
    virtual void SetBold(ControlKey control, bool bold) = 0;
    virtual void SetBackColour(ControlKey control, Colour colour) = 0;
    virtual void SetTextColour(ControlKey control, Colour colour) = 0;
    virtual void SetAlignment(ControlKey control, Alignment alignment) = 0;
    virtual void SetFocus(ControlKey control) = 0;
    // Appends an item to the combo box's list.
    virtual void AddItem(ControlKey control, std::string_view item) = 0;
    // What a slider's positions mean from now on, for the binding to present them in the
    // quantity's unit. The scale is the panel's own and outlives the window.
    virtual void SetScale(ControlKey slider, const SliderScale& scale) = 0;
    // The results as values, each time the panel has renewed every band's echo level, after
    // it has written their texts: what a screen reader is told of them comes from here. A
    // window that tells a screen reader nothing may ignore them.
    virtual void ShowResults(const BudgetResults& results) { static_cast<void>(results); }

    // The window itself: its size with the desktop's frame, the screen's working area, the
    // position of the window's top-left corner on that working area, all in twips; and closing
    // it, which ends the program. A window moved partly off the working area is kept inside it.
    virtual TwipSize WindowSize() const = 0;
    virtual TwipSize ScreenSize() const = 0;
    virtual void MoveWindow(int left, int top) = 0;
    virtual void Close() = 0;
    // Notifies Form1's load handler, then shows the window with the keyboard focus on the
    // first control of the tab order.
    virtual void Show() = 0;

    // Installs the handler of a control's notifications: load for Form1, change and scroll
    // for a slider, click for a check box, the combo box (an item chosen from its list) and a
    // button. One handler per control; a later one replaces it.
    virtual void Bind(Ctl control, Handler handler) = 0;

    // A command on a key of the window's own (form/keys.h): its handler does it and returns
    // what a screen reader is told it did. A window with no keys of its own may ignore it.
    using CommandHandler = std::function<std::string()>;
    virtual void BindCommand(Command command, CommandHandler handler) {
        static_cast<void>(command);
        static_cast<void>(handler);
    }
    // Puts a text on the clipboard, for pasting elsewhere.
    virtual void Copy(std::string_view text) { static_cast<void>(text); }
};

}  // namespace corvatel
