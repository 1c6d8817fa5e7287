// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/win32_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "form/accessible.h"
#include "form/faces.h"
#include "win32/text.h"

namespace corvatel {

namespace {

constexpr wchar_t kFormClass[] = L"CorvatelForm";
constexpr UINT_PTR kSettleTimer = 1;
// Control ids start above IDOK and IDCANCEL, which the dialog keys Enter and Escape send.
constexpr int kFirstId = 100;
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;
// Items that the combo box's list shows at once.
constexpr int kListRows = 8;

// A control's place among the window's members: by its name, then by its index in its array.
std::size_t NameSlot(Ctl name) {
    return static_cast<std::size_t>(name);
}
std::size_t IndexSlot(int index) {
    return static_cast<std::size_t>(std::max(index, 0));
}

DWORD AlignmentStyle(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return SS_RIGHT;
        case Alignment::Centre:
            return SS_CENTER;
        case Alignment::Left:
            break;
    }
    return SS_LEFT;
}

}  // namespace

// Where a control sits on the window, twips: frames hold nothing on Windows, so a control's
// place is its own offset plus those of the frames round it.
POINT OnForm(const LayoutEntry& entry) {
    POINT at{entry.Left, entry.Top};
    for (Ctl container = entry.Container; container != Ctl::Form1;) {
        const LayoutEntry& frame = EntryOf({container});
        at.x += frame.Left;
        at.y += frame.Top;
        container = frame.Container;
    }
    return at;
}

// Every control that takes the focus starts a group of its own, so that the arrow keys work
// the control and never move the focus to the next one.
NativeControl NativeControlOf(const LayoutEntry& entry) {
    const DWORD focusable = TakesFocus(entry.Type) ? WS_TABSTOP | WS_GROUP : 0;
    switch (entry.Type) {
        case Kind::Frame:
            return {L"BUTTON", BS_GROUPBOX, 0};
        case Kind::Label:
            return {L"STATIC", AlignmentStyle(entry.Align) | SS_NOPREFIX, 0};
        case Kind::TextBox:
            return {L"EDIT",
                    focusable | ES_CENTER | (entry.MultiLine ? ES_MULTILINE : ES_AUTOHSCROLL),
                    WS_EX_CLIENTEDGE};
        case Kind::Slider:
            return {L"SCROLLBAR", focusable | SBS_HORZ, 0};
        case Kind::CheckBox:
            return {L"BUTTON", focusable | BS_AUTOCHECKBOX, 0};
        case Kind::ComboBox:
            return {L"COMBOBOX", focusable | CBS_DROPDOWN | CBS_HASSTRINGS | WS_VSCROLL, 0};
        case Kind::Button:
            return {L"BUTTON", focusable | BS_PUSHBUTTON, 0};
    }
    return {L"STATIC", 0, 0};
}

namespace {

// The edit boxes leave Tab and Enter to the window, so that Tab follows the layout's order
// from a multi-line box too and Enter writes no line into a readout. Every box shares the one
// procedure of the EDIT class, kept here: the common controls' SetWindowSubclass would look
// its data up in a window property at every message, which under Wine asks the server each
// time.
WNDPROC gEditClassProc = nullptr;

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM w, LPARAM l) {
    const LRESULT result = CallWindowProcW(gEditClassProc, edit, message, w, l);
    return message == WM_GETDLGCODE ? result & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB) : result;
}

void LeaveTabAndEnterToTheWindow(HWND edit) {
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
    if (gEditClassProc == nullptr) {
        gEditClassProc = previous;
    }
}

// Once per process: a test makes several windows.
void RegisterFormClass(HINSTANCE instance) {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    if (GetClassInfoExW(instance, kFormClass, &form)) {
        return;
    }
    form = WNDCLASSEXW{};
    form.cbSize = sizeof form;
    form.lpszClassName = kFormClass;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), 0));
    form.lpfnWndProc = [](HWND window, UINT message, WPARAM w, LPARAM l) -> LRESULT {
        auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_NCCREATE) {
            self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        return self != nullptr ? self->HandleMessage(window, message, w, l)
                               : DefWindowProcW(window, message, w, l);
    };
    RegisterClassExW(&form);
}

}  // namespace

Win32Window::Win32Window() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterFormClass(instance);
    // Made at its size on the primary screen; one on another screen is scaled at once.
    Resolution = GetDpiForSystem();
    RECT frame{0, 0, Px(kClientWidth), Px(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, kFormExStyle, Resolution);
    FormWindow = CreateWindowExW(kFormExStyle, kFormClass, Wide(WindowCaption()).c_str(),
                                 kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                 frame.bottom - frame.top, nullptr, nullptr, instance, this);
    Resolution = GetDpiForWindow(FormWindow);
    Typefaces.Make(Resolution);
    Measuring = CreateCompatibleDC(nullptr);
    Speaker = std::make_unique<Announcements>(FormWindow, Annotated);
    Build();
    Styles.Fit(FormWindow);
    Frame(nullptr);
}

Win32Window::~Win32Window() {
    if (IsWindow(FormWindow)) {
        DestroyWindow(FormWindow);
    }
    DeleteDC(Measuring);
}

int Win32Window::Px(int twips) const {
    return MulDiv(twips, static_cast<int>(Resolution), kTwipsPerInch);
}

// Windows moves the focus by Tab in the order the controls were made, and draws later
// siblings below earlier ones: the controls are made in the layout's tab order, and the frames
// after them all, below everything they surround.
void Win32Window::Build() {
    Members[NameSlot(Ctl::Form1)][0] = {FormWindow, nullptr};
    std::vector<const LayoutEntry*> order(InTabOrder().begin(), InTabOrder().end());
    std::stable_partition(order.begin(), order.end(),
                          [](const LayoutEntry* entry) { return entry->Type != Kind::Frame; });
    for (const LayoutEntry* entry : order) {
        Create(*entry);
    }
    for (const LayoutEntry* entry : order) {
        Annotate(*entry);
    }
}

// A control whose row has a placeholder is made with no text: its placeholder, its id, is
// written only if the load has not written another text before the window shows (an edit box
// lays its text out anew at every write).
void Win32Window::Create(const LayoutEntry& entry) {
    const NativeControl made = NativeControlOf(entry);
    const std::string text = entry.Text != kPlaceholder ? std::string(entry.Text) : std::string();
    const auto id = static_cast<std::size_t>(kFirstId + (&entry - kLayout.data()));
    const RECT bounds = BoundsOf(entry);
    HWND control = CreateWindowExW(
        made.ExStyle, made.Class, entry.Type == Kind::ComboBox ? L"" : Wide(text).c_str(),
        WS_CHILD | WS_VISIBLE | made.Style, bounds.left, bounds.top, bounds.right, bounds.bottom,
        FormWindow, reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
    Member& member = MemberAt({entry.Name, entry.Index});
    member = Member{control, &entry};
    member.Bold = FontStyleOf(entry.Font).Bold;
    member.Unwritten = entry.Text == kPlaceholder;
    switch (entry.Type) {
        case Kind::TextBox:
            LeaveTabAndEnterToTheWindow(control);
            break;
        case Kind::Slider: {
            SCROLLINFO range{sizeof range, SIF_RANGE | SIF_POS | SIF_PAGE, 0, kSliderMax, 0, 0, 0};
            SetScrollInfo(control, SB_CTL, &range, FALSE);
            break;
        }
        case Kind::ComboBox:
            if (!text.empty()) {
                SetWindowTextW(control, Wide(text).c_str());
            }
            break;
        default:
            break;
    }
    Dress(member);
}

void Win32Window::Annotate(const LayoutEntry& entry) {
    const ControlKey key{entry.Name, entry.Index};
    HWND control = Handle(key);
    if (!NamedByCaption(entry)) {
        Annotated.Name(control, entry.Purpose);
    } else if (entry.Text != kPlaceholder && entry.Text[0] == '\0') {
        // A bare box: named by the label that captions it.
        for (const CaptionPair& pair : kCaptions) {
            if (pair.Target == key) {
                Annotated.Name(control, EntryOf(pair.Label).Text);
            }
        }
    }
    if (const auto described = InitialDescription(entry)) {
        Annotated.Description(control, *described);
    }
    if (entry.Type == Kind::Slider) {
        Annotated.Role(control, ROLE_SYSTEM_SLIDER);
    }
    if (entry.Type == Kind::ComboBox) {
        // The focus goes to the edit field inside the combo box.
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        if (GetComboBoxInfo(control, &parts) && parts.hwndItem != nullptr) {
            Annotated.Name(parts.hwndItem, entry.Purpose);
        }
    }
}

// Where a control goes at the window's resolution: the combo box's height includes the list
// that opens below its selection field.
RECT Win32Window::BoundsOf(const LayoutEntry& entry) const {
    const POINT at = OnForm(entry);
    const int height = Px(entry.Height);
    return {Px(at.x), Px(at.y), Px(entry.Width),
            entry.Type == Kind::ComboBox ? (kListRows + 1) * height : height};
}

// A control's font, and what follows from it: the combo box's field keeps the layout's height,
// and a box's text a pixel inside its frame (the widest antenna text, "1024x 305.0 m (1000.7
// ft) Y. Arr.", takes all but two of the box's); the font resets both.
void Win32Window::Dress(const Member& member) {
    ApplyFont(member);
    const int pixel = MulDiv(1, static_cast<int>(Resolution), kLayoutDpi);
    if (member.Entry->Type == Kind::ComboBox) {
        SendMessageW(member.Window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                     Px(member.Entry->Height) - 6 * pixel);
    }
    if (member.Entry->Type == Kind::TextBox) {
        SendMessageW(member.Window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(pixel, pixel));
    }
}

// Every control at its place and size at a new resolution, in its fonts.
void Win32Window::Place() {
    for (auto& members : Members) {
        for (Member& member : members) {
            if (member.Entry == nullptr) {
                continue;
            }
            const RECT bounds = BoundsOf(*member.Entry);
            SetWindowPos(member.Window, nullptr, bounds.left, bounds.top, bounds.right,
                         bounds.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
            Dress(member);
        }
    }
    InvalidateRect(FormWindow, nullptr, TRUE);
}

namespace {
// Whether a caption, word-wrapped, fits a label's client area in a font, measured on `dc`.
bool Fits(HDC dc, const std::wstring& text, SIZE room, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    RECT needed{0, 0, room.cx, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    return needed.right <= room.cx && needed.bottom <= room.cy;
}
}  // namespace

// A control's font: its setting's, in its weight. Text metrics grow by whole pixels, so that a
// caption may need a few more pixels than its label has where the design's font measured
// less: such a label takes the font a pixel or two smaller that fits.
void Win32Window::ApplyFont(const Member& member) {
    const FontSetting setting = member.Entry->Font;
    HFONT font = Typefaces.Of(setting, member.Bold);
    if (member.Entry->Type == Kind::Label) {
        const std::wstring text = Wide(ShownText(member));
        const SIZE room{Px(member.Entry->Width), Px(member.Entry->Height)};
        for (int smaller = 0; smaller < Fonts::kSmaller; ++smaller) {
            font = Typefaces.Of(setting, member.Bold, smaller);
            if (Fits(Measuring, text, room, font)) {
                break;
            }
        }
    }
    if (reinterpret_cast<HFONT>(SendMessageW(member.Window, WM_GETFONT, 0, 0)) != font) {
        // Drawn again at once only once the window shows.
        SendMessageW(member.Window, WM_SETFONT, reinterpret_cast<WPARAM>(font),
                     IsWindowVisible(FormWindow) ? TRUE : FALSE);
    }
}

void Win32Window::Rescale(UINT dpi, const RECT* suggested) {
    Resolution = dpi;
    Typefaces.Make(dpi);
    Place();
    Frame(suggested);
}

// The window round the layout's client area, where the system suggests or where it is.
void Win32Window::Frame(const RECT* suggested) {
    RECT frame{0, 0, Px(kClientWidth), Px(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, kFormExStyle, Resolution);
    if (suggested != nullptr) {
        SetWindowPos(FormWindow, nullptr, suggested->left, suggested->top, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The client area gets the layout's size, also where the frame the system draws differs
    // from what it computed.
    RECT client;
    GetClientRect(FormWindow, &client);
    RECT window;
    GetWindowRect(FormWindow, &window);
    const int wider = Px(kClientWidth) - client.right;
    const int taller = Px(kClientHeight) - client.bottom;
    if (wider != 0 || taller != 0) {
        SetWindowPos(FormWindow, nullptr, 0, 0, window.right - window.left + wider,
                     window.bottom - window.top + taller,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_HSCROLL:
            Scrolled(reinterpret_cast<HWND>(l), LOWORD(w));
            return 0;
        case WM_COMMAND:
            if (l != 0) {
                Commanded(reinterpret_cast<HWND>(l), HIWORD(w));
            }
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            return ControlColours(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l),
                                  DefWindowProcW(window, message, w, l));
        case WM_TIMER:
            if (w == kSettleTimer) {
                KillTimer(window, kSettleTimer);
                Core.Settle();
            }
            return 0;
        case WM_DPICHANGED:
            Rescale(HIWORD(w), reinterpret_cast<const RECT*>(l));
            return 0;
        case WM_THEMECHANGED:
            Styles.Fit(window);
            break;
        case WM_SYSCOLORCHANGE:
            // A new scheme, high contrast among them: the common controls are told too, and
            // everything is drawn again in the system's colours, in the theme if it fits them.
            Styles.Fit(window);
            for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                SendMessageW(child, WM_SYSCOLORCHANGE, w, l);
            }
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, w, l);
}

Win32Window::Member* Win32Window::FindMember(HWND window) {
    for (auto& members : Members) {
        for (Member& member : members) {
            if (member.Window == window && member.Entry != nullptr) {
                return &member;
            }
        }
    }
    return nullptr;
}

// The scroll bar reports what the user asked for; the position moves, clamped to the range.
void Win32Window::Scrolled(HWND slider, int request) {
    Member* member = FindMember(slider);
    if (member == nullptr) {
        return;
    }
    int position = member->Position;
    switch (request) {
        case SB_LINELEFT:
            position -= kSliderSmallChange;
            break;
        case SB_LINERIGHT:
            position += kSliderSmallChange;
            break;
        case SB_PAGELEFT:
            position -= kSliderLargeChange;
            break;
        case SB_PAGERIGHT:
            position += kSliderLargeChange;
            break;
        case SB_LEFT:
            position = 0;
            break;
        case SB_RIGHT:
            position = kSliderMax;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO track{sizeof track, SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(slider, SB_CTL, &track);
            position = track.nTrackPos;
            break;
        }
        default:
            return;
    }
    MoveSlider(*member, std::clamp(position, 0, kSliderMax));
}

void Win32Window::MoveSlider(Member& member, int position) {
    if (member.Position == position) {
        return;
    }
    member.Position = position;
    // Drawn at once only once the window shows: before, its first paint draws the thumb there.
    SetScrollPos(member.Window, SB_CTL, position, IsWindowVisible(FormWindow) ? TRUE : FALSE);
    if (member.Scale != nullptr) {
        Annotated.Value(member.Window, ValueText(*member.Scale, position));
    }
    Core.Notify(member.Entry->Name);
}

void Win32Window::Commanded(HWND control, int code) {
    Member* member = FindMember(control);
    if (member == nullptr) {
        return;
    }
    switch (member->Entry->Type) {
        case Kind::CheckBox:
        case Kind::Button:
            if (code == BN_CLICKED) {
                Core.Notify(member->Entry->Name);
            }
            break;
        case Kind::ComboBox:
            // The list's choice arrives before the edit field shows it: the field takes the
            // item's text first, for the handler reads it.
            if (code == CBN_SELCHANGE) {
                const auto item = SendMessageW(control, CB_GETCURSEL, 0, 0);
                if (item == CB_ERR) {
                    return;
                }
                std::wstring text(static_cast<std::size_t>(SendMessageW(
                                      control, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0)) +
                                      1,
                                  L'\0');
                text.resize(static_cast<std::size_t>(
                    SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(item),
                                 reinterpret_cast<LPARAM>(text.data()))));
                SetWindowTextW(control, text.c_str());
                Core.Notify(member->Entry->Name);
            }
            break;
        default:
            break;
    }
}

// A control with no colours written shows its role's normal ones; a written one the colours
// its role gives the form's names, so that white on black swaps them.
LRESULT Win32Window::ControlColours(HDC dc, HWND control, LRESULT fallback) {
    const Member* member = FindMember(control);
    if (member == nullptr || member->Entry->Type == Kind::Slider) {
        return fallback;
    }
    const Kind kind = member->Entry->Type;
    const bool onFace = kind == Kind::Label || (!member->Written && kind != Kind::TextBox);
    const ColourRole role = onFace ? ColourRole::Face : ColourRole::Box;
    const Colours colours = member->Written.value_or(Colours{Colour::Window, Colour::WindowText});
    const int back = SystemColourOf(colours.Back, role);
    SetTextColor(dc, GetSysColor(SystemColourOf(colours.Text, role)));
    SetBkColor(dc, GetSysColor(back));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

void Win32Window::Describe(ControlKey control, std::string_view description) {
    Annotated.Description(Handle(control), description);
}

// The sentence is said from the control the user is on; where the focus has left the window,
// from the control the change began on.
void Win32Window::Announce(Ctl changed, std::string_view sentence) {
    HWND focus = GetFocus();
    Speaker->Announce(focus != nullptr && IsChild(FormWindow, focus) ? focus : Handle({changed}),
                      sentence);
}

void Win32Window::StartSettleTimer(int milliseconds) {
    if (IsWindow(FormWindow)) {
        SetTimer(FormWindow, kSettleTimer, static_cast<UINT>(milliseconds), nullptr);
    }
}

Win32Window::Member& Win32Window::MemberAt(ControlKey control) {
    return Members[NameSlot(control.Name)][IndexSlot(control.Index)];
}

const Win32Window::Member& Win32Window::MemberAt(ControlKey control) const {
    return Members[NameSlot(control.Name)][IndexSlot(control.Index)];
}

HWND Win32Window::Handle(ControlKey control) const {
    return MemberAt(control).Window;
}

void Win32Window::Bind(Ctl control, Handler handler) {
    Core.Bind(control, std::move(handler));
}

void Win32Window::ShowResults(const BudgetResults& results) {
    Core.ShowResults(results);
}

void Win32Window::BindCommand(Command command, CommandHandler handler) {
    Core.BindCommand(command, std::move(handler));
}

// The clipboard takes the text as UTF-16 with Windows' line ends, which every program that
// pastes plain text reads.
void Win32Window::Copy(std::string_view text) {
    std::wstring wide;
    for (const wchar_t c : Wide(text)) {
        if (c == L'\n') {
            wide += L'\r';
        }
        wide += c;
    }
    if (!OpenClipboard(FormWindow)) {
        return;
    }
    EmptyClipboard();
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* locked = GlobalLock(memory)) {
            std::memcpy(locked, wide.c_str(), bytes);
            GlobalUnlock(memory);
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
                GlobalFree(memory);
            }
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void Win32Window::SetScale(ControlKey slider, const SliderScale& scale) {
    Member& member = MemberAt(slider);
    if (member.Entry == nullptr || member.Entry->Type != Kind::Slider) {
        return;
    }
    member.Scale = &scale;
    Annotated.Name(member.Window, SliderName(scale));
    Annotated.Value(member.Window, ValueText(scale, member.Position));
}

void Win32Window::SetText(ControlKey control, std::string_view text) {
    Member& member = MemberAt(control);
    if (member.Entry == nullptr || member.Entry->Type == Kind::Slider) {
        return;
    }
    const std::wstring wide = Wide(text);
    if (member.Entry->Type == Kind::ComboBox) {
        // The list's current item follows the text, so that the arrow keys move on from the
        // item shown; neither write is a choice from the list.
        const auto item = SendMessageW(member.Window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(wide.c_str()));
        SendMessageW(member.Window, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    }
    // A write of the text a control shows already is not made: an edit box lays its text out
    // anew at every write, and the load writes many readouts more than once.
    if (member.Entry->Type == Kind::ComboBox || ShownText(member) != text) {
        Write(member, wide);
    }
}

// A label's font is chosen for its caption, so a new caption chooses it again.
void Win32Window::Write(Member& member, const std::wstring& text) {
    SetWindowTextW(member.Window, text.c_str());
    member.Unwritten = false;
    if (member.Entry->Type == Kind::Label) {
        ApplyFont(member);
    }
}

// The text a control shows, or will show once the window does.
std::string Win32Window::ShownText(const Member& member) const {
    return member.Unwritten ? InitialText(*member.Entry) : WindowText(member.Window);
}

void Win32Window::WritePlaceholders() {
    for (auto& members : Members) {
        for (Member& member : members) {
            if (member.Entry != nullptr && member.Unwritten) {
                Write(member, Wide(InitialText(*member.Entry)));
            }
        }
    }
}

std::string Win32Window::Text(ControlKey control) const {
    const Member& member = MemberAt(control);
    if (member.Entry == nullptr ||
        (member.Entry->Type != Kind::ComboBox && member.Entry->Type != Kind::TextBox)) {
        return {};
    }
    return ShownText(member);
}

int Win32Window::Value(ControlKey control) const {
    const Member& member = MemberAt(control);
    if (member.Entry == nullptr) {
        return 0;
    }
    switch (member.Entry->Type) {
        case Kind::Slider:
            return member.Position;
        case Kind::CheckBox:
            return SendMessageW(member.Window, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        default:
            return 0;
    }
}

void Win32Window::SetValue(ControlKey control, int value) {
    Member& member = MemberAt(control);
    if (member.Entry == nullptr) {
        return;
    }
    if (member.Entry->Type == Kind::Slider) {
        MoveSlider(member, std::clamp(value, 0, kSliderMax));
    } else if (member.Entry->Type == Kind::CheckBox) {
        const WPARAM state = value != 0 ? BST_CHECKED : BST_UNCHECKED;
        if (static_cast<WPARAM>(SendMessageW(member.Window, BM_GETCHECK, 0, 0)) != state) {
            SendMessageW(member.Window, BM_SETCHECK, state, 0);
            Core.Notify(control.Name);
        }
    }
}

void Win32Window::SetEnabled(ControlKey control, bool enabled) {
    EnableWindow(Handle(control), enabled ? TRUE : FALSE);
}

void Win32Window::SetBold(ControlKey control, bool bold) {
    Member& member = MemberAt(control);
    if (member.Entry == nullptr) {
        return;
    }
    member.Bold = bold;
    ApplyFont(member);
}

void Win32Window::SetBackColour(ControlKey control, Colour colour) {
    Member& member = MemberAt(control);
    member.Written =
        Colours{colour, member.Written.value_or(Colours{colour, Colour::WindowText}).Text};
    Redraw(member.Window);
}

// A control drawn again in its new colours or alignment; before the window shows, its first
// paint draws them.
void Win32Window::Redraw(HWND control) const {
    if (IsWindowVisible(FormWindow)) {
        InvalidateRect(control, nullptr, TRUE);
    }
}

void Win32Window::SetTextColour(ControlKey control, Colour colour) {
    Member& member = MemberAt(control);
    member.Written = Colours{member.Written.value_or(Colours{Colour::Window, colour}).Back, colour};
    Redraw(member.Window);
}

void Win32Window::SetAlignment(ControlKey control, Alignment alignment) {
    const Member& member = MemberAt(control);
    if (member.Entry == nullptr || member.Entry->Type != Kind::Label) {
        return;
    }
    const auto style = static_cast<DWORD>(GetWindowLongW(member.Window, GWL_STYLE));
    SetWindowLongW(
        member.Window, GWL_STYLE,
        static_cast<LONG>((style & ~static_cast<DWORD>(SS_TYPEMASK)) | AlignmentStyle(alignment)));
    Redraw(member.Window);
}

void Win32Window::SetFocus(ControlKey control) {
    ::SetFocus(Handle(control));
}

void Win32Window::AddItem(ControlKey control, std::string_view item) {
    const Member& member = MemberAt(control);
    if (member.Entry != nullptr && member.Entry->Type == Kind::ComboBox) {
        const std::string text = WindowText(member.Window);
        SendMessageW(member.Window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        if (WindowText(member.Window) != text) {
            SetWindowTextW(member.Window, Wide(text).c_str());
        }
    }
}

TwipSize Win32Window::WindowSize() const {
    RECT frame{};
    GetWindowRect(FormWindow, &frame);
    const int dpi = static_cast<int>(Resolution);
    return {MulDiv(frame.right - frame.left, kTwipsPerInch, dpi),
            MulDiv(frame.bottom - frame.top, kTwipsPerInch, dpi)};
}

namespace {
RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}
}  // namespace

TwipSize Win32Window::ScreenSize() const {
    const RECT area = WorkAreaOf(FormWindow);
    const int dpi = static_cast<int>(Resolution);
    return {MulDiv(area.right - area.left, kTwipsPerInch, dpi),
            MulDiv(area.bottom - area.top, kTwipsPerInch, dpi)};
}

// Places the whole window, frame included, on the working area, kept inside it; a window
// larger than the area keeps its top-left corner, and its title bar, on the area's.
void Win32Window::MoveWindow(int left, int top) {
    const RECT area = WorkAreaOf(FormWindow);
    RECT frame{};
    GetWindowRect(FormWindow, &frame);
    const int x = KeptInside(area.left + Px(left), frame.right - frame.left, area.left,
                             area.right - area.left);
    const int y =
        KeptInside(area.top + Px(top), frame.bottom - frame.top, area.top, area.bottom - area.top);
    SetWindowPos(FormWindow, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::Close() {
    DestroyWindow(FormWindow);
}

void Win32Window::Show() {
    Core.Notify(Ctl::Form1);
    WritePlaceholders();
    ShowWindow(FormWindow, SW_SHOW);
    UpdateWindow(FormWindow);
    if (GetForegroundWindow() != FormWindow) {
        SetForegroundWindow(FormWindow);
    }
    ::SetFocus(Handle(KeyOf(FirstTabStop())));
}

bool Win32Window::Dispatch(const MSG& message) {
    if (message.message == WM_QUIT) {
        return false;
    }
    if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
        message.wParam >= 'A' && message.wParam <= 'Z' &&
        (message.hwnd == FormWindow || IsChild(FormWindow, message.hwnd))) {
        const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
        const KeyChord chord{.Ctrl = held(VK_CONTROL),
                             .Alt = held(VK_MENU),
                             .Shift = held(VK_SHIFT),
                             .Letter = static_cast<char>(message.wParam)};
        if (Core.KeyPressed(chord)) {
            return true;
        }
    }
    MSG copy = message;
    if (!IsWindow(FormWindow) || !IsDialogMessageW(FormWindow, &copy)) {
        TranslateMessage(&copy);
        DispatchMessageW(&copy);
    }
    return true;
}

int Win32Window::RunLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        Dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace corvatel
