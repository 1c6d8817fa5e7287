// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/layout.h"

#include <algorithm>

#include "form/captions.h"
#include "form/version.h"

namespace corvatel {

namespace {
// Holds the window's layout as a constant table and derives from it the things a binding needs to
// build the window. The rows of kLayout stand in building order, so a frame is there before the
// controls that name it as their container. InitialText turns one row into the text its control
// starts with. InTabOrder gives a second view of the same rows, as pointers sorted by tab
// position, and FirstTabStop searches that view for the first control that can hold the keyboard
// focus. Nothing here changes the table, so the pointers and references handed out stay valid
// while the program runs.
constexpr auto L = Alignment::Left;
// These short names sit in the unnamed namespace, so they cannot clash with names in other source
// files. The band labels use this one: with left plus width always 1215 twips in the band column
// (240 + 975, or 360 + 855 beside the check box), their texts end on one line whatever their
// length.
constexpr auto R = Alignment::Right;
constexpr auto C = Alignment::Centre;
// Std and Win ask for the same size, 11 pixels at 96 dots per inch, and differ in weight:
// FontStyleOf makes Std bold and Win regular. A text moved from Win to Std therefore gets wider
// and may no longer fit its row's width.
constexpr auto Std = FontSetting::Standard;
constexpr auto Win = FontSetting::Window;
// Top of band row i, counted from 0, in twips inside its column frame. The four column frames
// share the same top and height, so equal values here line a band up across all of them. Row(0) is
// 360 and Row(6) is 360 + 480 * 6 = 3240; a text box 285 high then ends at 3525, inside the
// frame's 3735.
constexpr int Row(int i) {
    // Both numbers are multiples of 15, the twips in a pixel at 96 dots per inch, so each row
    // starts on a whole pixel: 24, then 32 further for each band. Check1 stands on the second row
    // with its top written out as 840, which equals Row(1); a change to this formula has to be
    // carried over to it by hand.
    return 360 + 480 * i;
}  // the band rows of the column frames
}  // namespace

// clang-format off
const std::array<LayoutEntry, kControlCount> kLayout = {{
    // name, index, kind, container, left, top, width, height, text, font, align, multi-line,
    // tab, role

    // On the window.
    {Ctl::Label3, -1, Kind::Label, Ctl::Form1, 600, 240, 10695, 495, "CORVATEL", FontSetting::Banner, C, false, 39, "Title"},
    {Ctl::Frame4, -1, Kind::Frame, Ctl::Form1, 120, 840, 5415, 1095, "Earth-Moon Distance, Moon Radius and Echo Delay", Std, L, false, 20, "Earth\u2013Moon distance"},
    {Ctl::Frame1, -1, Kind::Frame, Ctl::Form1, 5640, 840, 6135, 4575, kGainModeCaptions.Results, Std, L, false, 0, "Results per band"},
    {Ctl::Frame2, -1, Kind::Frame, Ctl::Form1, 120, 1920, 5415, 6015, "Station Equipment Parameters", Std, L, false, 1, "Station equipment parameters"},
    {Ctl::Frame8, -1, Kind::Frame, Ctl::Form1, 5640, 5400, 6135, 1815, "Comments", Std, L, false, 46, "Verdicts and their legend"},
    {Ctl::Frame7, -1, Kind::Frame, Ctl::Form1, 5640, 7080, 6135, 855, "", FontSetting::None, L, false, 36, "Buttons"},

    // Earth-Moon distance.
    {Ctl::HScroll1, -1, Kind::Slider, Ctl::Frame4, 120, 360, 5175, 255, "", FontSetting::None, L, false, 22, "Earth\u2013Moon distance"},
    {Ctl::Text2, -1, Kind::TextBox, Ctl::Frame4, 120, 720, 5175, 285, kPlaceholder, Std, C, true, 21, "Distance, moon radius and echo delay"},

    // Station equipment parameters.
    {Ctl::Check2, -1, Kind::CheckBox, Ctl::Frame2, 240, 360, 4815, 255, kGainModeCaptions.ModeSwitch, Std, L, false, 76, "Unchecked: the slider sets the antenna gain; checked: the dish diameter"},
    {Ctl::Label8, -1, Kind::Label, Ctl::Frame2, 120, 720, 5175, 255, "Gain >51 dBi equiv. to Aperture < avg  Moon radius (16 ')", Win, L, false, 62, "Moon-beam warning, off"},
    {Ctl::Label2, 0, Kind::Label, Ctl::Frame2, 120, 1080, 1935, 375, kGainModeCaptions.Parameter, Std, L, false, 2, "Caption of the antenna parameter"},
    {Ctl::Text3, -1, Kind::TextBox, Ctl::Frame2, 2400, 1200, 2895, 285, kPlaceholder, Std, C, true, 4, "Antenna gain and half-power aperture, or dish diameter"},
    {Ctl::HScroll2, -1, Kind::Slider, Ctl::Frame2, 120, 1560, 5175, 255, "", FontSetting::None, L, false, 3, "Antenna gain or dish diameter"},
    {Ctl::Label2, 1, Kind::Label, Ctl::Frame2, 120, 2040, 2895, 255, "RF Power at Transmitter Output", Std, L, false, 5, "Caption of the transmitter power"},
    {Ctl::Text4, -1, Kind::TextBox, Ctl::Frame2, 4080, 2040, 1215, 285, kPlaceholder, Std, C, true, 7, "Transmitter power"},
    {Ctl::HScroll3, -1, Kind::Slider, Ctl::Frame2, 120, 2400, 5175, 255, "", FontSetting::None, L, false, 6, "Transmitter RF power"},
    {Ctl::Label5, -1, Kind::Label, Ctl::Frame2, 120, 2880, 2655, 255, "Transmitting Feed Line Loss", Std, L, false, 42, "Caption of the transmitting loss"},
    {Ctl::Text7, -1, Kind::TextBox, Ctl::Frame2, 4080, 2880, 1215, 285, kPlaceholder, Std, C, true, 44, "Transmitting feed-line loss"},
    {Ctl::HScroll6, -1, Kind::Slider, Ctl::Frame2, 120, 3240, 5175, 255, "", FontSetting::None, L, false, 43, "Transmitting feed-line loss"},
    {Ctl::Label2, 2, Kind::Label, Ctl::Frame2, 120, 3600, 2055, 495, "Receiving Noise Figure and Noise Temperature", Std, L, false, 8, "Caption of the receiver noise"},
    {Ctl::Text5, -1, Kind::TextBox, Ctl::Frame2, 2400, 3720, 2895, 285, kPlaceholder, Std, C, true, 10, "Receiver noise figure and noise temperature"},
    {Ctl::HScroll4, -1, Kind::Slider, Ctl::Frame2, 120, 4080, 5175, 255, "", FontSetting::None, L, false, 9, "Receiver noise temperature"},
    {Ctl::Label4, -1, Kind::Label, Ctl::Frame2, 120, 4440, 2175, 615, "Receiving Feed Line Loss and Extra Noise Temperature Increase", Std, L, false, 40, "Caption of the receiving loss"},
    {Ctl::Text8, -1, Kind::TextBox, Ctl::Frame2, 2400, 4800, 2895, 285, kPlaceholder, Std, C, true, 45, "Receiving feed-line loss and its noise temperature"},
    {Ctl::HScroll5, -1, Kind::Slider, Ctl::Frame2, 120, 5160, 5175, 255, "", FontSetting::None, L, false, 41, "Receiving feed-line loss"},
    {Ctl::Combo1, -1, Kind::ComboBox, Ctl::Frame2, 4080, 5520, 1215, 315, kPlaceholder, Std, L, false, 11, "Receiving bandwidth"},
    {Ctl::Label2, 3, Kind::Label, Ctl::Frame2, 120, 5640, 1935, 255, "Receiving Band Pass", Std, L, false, 12, "Caption of the bandwidth"},

    // Results per band: four column frames and the 432 MHz Yagi option below them.
    {Ctl::Frame6, -1, Kind::Frame, Ctl::Frame1, 120, 360, 1335, 3735, "Band", Std, L, false, 30, "Band column"},
    {Ctl::Frame5, -1, Kind::Frame, Ctl::Frame1, 1440, 360, 975, 3735, "Path Att.", Std, L, false, 23, "Path attenuation column"},
    {Ctl::Frame3, -1, Kind::Frame, Ctl::Frame1, 2400, 360, 855, 3735, "Echo", Std, L, false, 13, "Echo level column"},
    {Ctl::Frame9, -1, Kind::Frame, Ctl::Frame1, 3240, 360, 2775, 3735, kGainModeCaptions.Antenna, Std, L, false, 63, "Antenna style column"},
    {Ctl::Label11, -1, Kind::Label, Ctl::Frame1, 120, 4200, 1695, 255, "Specific 432 MHz:", Std, R, false, 77, "Heading of the Yagi option"},
    {Ctl::Label9, -1, Kind::Label, Ctl::Frame1, 1920, 4200, 4095, 255, "Check case for Yagi Array stacking arrangement display", Win, L, false, 73, "Caption of the Yagi option"},

    // Band column.
    {Ctl::Label1, 0, Kind::Label, Ctl::Frame6, 240, Row(0), 975, 255, kPlaceholder, Std, R, false, 35, "Band 1"},
    {Ctl::Label1, 1, Kind::Label, Ctl::Frame6, 360, Row(1), 855, 255, kPlaceholder, Std, R, false, 78, "Band 2"},
    {Ctl::Label1, 2, Kind::Label, Ctl::Frame6, 240, Row(2), 975, 255, kPlaceholder, Std, R, false, 34, "Band 3"},
    {Ctl::Label1, 3, Kind::Label, Ctl::Frame6, 240, Row(3), 975, 255, kPlaceholder, Std, R, false, 33, "Band 4"},
    {Ctl::Label1, 4, Kind::Label, Ctl::Frame6, 240, Row(4), 975, 255, kPlaceholder, Std, R, false, 32, "Band 5"},
    {Ctl::Label1, 5, Kind::Label, Ctl::Frame6, 240, Row(5), 975, 255, kPlaceholder, Std, R, false, 31, "Band 6"},
    {Ctl::Label1, 6, Kind::Label, Ctl::Frame6, 240, Row(6), 975, 255, kPlaceholder, Std, R, false, 72, "Band 7"},
    {Ctl::Check1, -1, Kind::CheckBox, Ctl::Frame6, 120, 840, 255, 195, "", Std, L, false, 71, "Shows 432 MHz as a stacked Yagi array"},

    // Path attenuation column.
    {Ctl::Text1, 0, Kind::TextBox, Ctl::Frame5, 120, Row(0), 735, 285, kPlaceholder, Std, C, true, 29, "Path attenuation, 144 MHz, dB"},
    {Ctl::Text1, 1, Kind::TextBox, Ctl::Frame5, 120, Row(1), 735, 285, kPlaceholder, Std, C, true, 28, "Path attenuation, 432 MHz, dB"},
    {Ctl::Text1, 2, Kind::TextBox, Ctl::Frame5, 120, Row(2), 735, 285, kPlaceholder, Std, C, true, 27, "Path attenuation, 1296 MHz, dB"},
    {Ctl::Text1, 3, Kind::TextBox, Ctl::Frame5, 120, Row(3), 735, 285, kPlaceholder, Std, C, true, 26, "Path attenuation, 2320 MHz, dB"},
    {Ctl::Text1, 4, Kind::TextBox, Ctl::Frame5, 120, Row(4), 735, 285, kPlaceholder, Std, C, true, 25, "Path attenuation, 5760 MHz, dB"},
    {Ctl::Text1, 5, Kind::TextBox, Ctl::Frame5, 120, Row(5), 735, 285, kPlaceholder, Std, C, true, 24, "Path attenuation, 10368 MHz, dB"},
    {Ctl::Text1, 6, Kind::TextBox, Ctl::Frame5, 120, Row(6), 735, 285, kPlaceholder, Std, C, true, 59, "Path attenuation, 24000 MHz, dB"},

    // Echo level column.
    {Ctl::Text6, 0, Kind::TextBox, Ctl::Frame3, 120, Row(0), 615, 285, kPlaceholder, Std, C, false, 14, "Echo level over noise, 144 MHz, dB"},
    {Ctl::Text6, 1, Kind::TextBox, Ctl::Frame3, 120, Row(1), 615, 285, kPlaceholder, Std, C, true, 15, "Echo level over noise, 432 MHz, dB"},
    {Ctl::Text6, 2, Kind::TextBox, Ctl::Frame3, 120, Row(2), 615, 285, kPlaceholder, Std, C, true, 16, "Echo level over noise, 1296 MHz, dB"},
    {Ctl::Text6, 3, Kind::TextBox, Ctl::Frame3, 120, Row(3), 615, 285, kPlaceholder, Std, C, true, 17, "Echo level over noise, 2320 MHz, dB"},
    {Ctl::Text6, 4, Kind::TextBox, Ctl::Frame3, 120, Row(4), 615, 285, kPlaceholder, Std, C, true, 18, "Echo level over noise, 5760 MHz, dB"},
    {Ctl::Text6, 5, Kind::TextBox, Ctl::Frame3, 120, Row(5), 615, 285, kPlaceholder, Std, C, true, 19, "Echo level over noise, 10368 MHz, dB"},
    {Ctl::Text6, 6, Kind::TextBox, Ctl::Frame3, 120, Row(6), 615, 285, kPlaceholder, Std, C, true, 60, "Echo level over noise, 24000 MHz, dB"},

    // Antenna style column.
    {Ctl::Text9, 0, Kind::TextBox, Ctl::Frame9, 120, Row(0), 2535, 285, kPlaceholder, Std, C, false, 64, "Antenna, 144 MHz"},
    {Ctl::Text9, 1, Kind::TextBox, Ctl::Frame9, 120, Row(1), 2535, 285, kPlaceholder, Std, C, false, 65, "Antenna, 432 MHz"},
    {Ctl::Text9, 2, Kind::TextBox, Ctl::Frame9, 120, Row(2), 2535, 285, kPlaceholder, Std, C, false, 66, "Antenna, 1296 MHz"},
    {Ctl::Text9, 3, Kind::TextBox, Ctl::Frame9, 120, Row(3), 2535, 285, kPlaceholder, Std, C, false, 67, "Antenna, 2320 MHz"},
    {Ctl::Text9, 4, Kind::TextBox, Ctl::Frame9, 120, Row(4), 2535, 285, kPlaceholder, Std, C, false, 68, "Antenna, 5760 MHz"},
    {Ctl::Text9, 5, Kind::TextBox, Ctl::Frame9, 120, Row(5), 2535, 285, kPlaceholder, Std, C, false, 69, "Antenna, 10368 MHz"},
    {Ctl::Text9, 6, Kind::TextBox, Ctl::Frame9, 120, Row(6), 2535, 285, kPlaceholder, Std, C, false, 70, "Antenna, 24000 MHz"},

    // Verdicts: bands 1 to 4 on the left, 5 to 7 on the right, and the legend.
    {Ctl::Label6, 0, Kind::Label, Ctl::Frame8, 600, 360, 975, 255, kPlaceholder, Std, R, false, 47, "Band 1"},
    {Ctl::Label7, 0, Kind::Label, Ctl::Frame8, 1680, 360, 1215, 255, "Verdict", Std, L, false, 53, "Verdict, band 1"},
    {Ctl::Label6, 1, Kind::Label, Ctl::Frame8, 600, 600, 975, 255, kPlaceholder, Std, R, false, 48, "Band 2"},
    {Ctl::Label7, 1, Kind::Label, Ctl::Frame8, 1680, 600, 1215, 255, "Verdict", Std, L, false, 54, "Verdict, band 2"},
    {Ctl::Label6, 2, Kind::Label, Ctl::Frame8, 480, 840, 1095, 255, kPlaceholder, Std, R, false, 49, "Band 3"},
    {Ctl::Label7, 2, Kind::Label, Ctl::Frame8, 1680, 840, 1215, 255, "Verdict", Std, L, false, 55, "Verdict, band 3"},
    {Ctl::Label6, 3, Kind::Label, Ctl::Frame8, 480, 1080, 1095, 255, kPlaceholder, Std, R, false, 50, "Band 4"},
    {Ctl::Label7, 3, Kind::Label, Ctl::Frame8, 1680, 1080, 1215, 255, "Verdict", Std, L, false, 56, "Verdict, band 4"},
    {Ctl::Label6, 4, Kind::Label, Ctl::Frame8, 3240, 360, 1095, 255, kPlaceholder, Std, R, false, 51, "Band 5"},
    {Ctl::Label7, 4, Kind::Label, Ctl::Frame8, 4440, 360, 1215, 255, "Verdict", Std, L, false, 57, "Verdict, band 5"},
    {Ctl::Label6, 5, Kind::Label, Ctl::Frame8, 3240, 600, 1095, 255, kPlaceholder, Std, R, false, 52, "Band 6"},
    {Ctl::Label7, 5, Kind::Label, Ctl::Frame8, 4440, 600, 1215, 255, "Verdict", Std, L, false, 58, "Verdict, band 6"},
    {Ctl::Label6, 6, Kind::Label, Ctl::Frame8, 3240, 840, 1095, 255, kPlaceholder, Std, R, false, 61, "Band 7"},
    {Ctl::Label7, 6, Kind::Label, Ctl::Frame8, 4440, 840, 1215, 255, "Verdict", Std, L, false, 75, "Verdict, band 7"},
    {Ctl::Label10, -1, Kind::Label, Ctl::Frame8, 120, 1440, 5895, 255, "Notes:  (1) Antenna System too big       (2) Power too high     (3) Both (1) and (2)", Win, C, false, 74, "Verdict legend"},

    // Buttons.
    {Ctl::Command1, -1, Kind::Button, Ctl::Frame7, 360, 240, 3135, 495, "Default Parameter Settings", Std, L, false, 37, "Restores every parameter to its default"},
    {Ctl::Command2, -1, Kind::Button, Ctl::Frame7, 3840, 240, 1935, 495, "Quit", Std, L, false, 38, "Ends Corvatel"},
}};

// clang-format on

// One space, the title and a full stop, then 36 spaces before the attribution.
std::string WindowCaption() {
    // The spaces are made with round brackets on purpose: std::string{36, ' '} would be read as a
    // list of two characters, not as a count and a character. This std::string in the middle also
    // makes the joining work, since two string literals cannot be added with +. The part before
    // "Moonbounce" is 10 + 36 = 46 characters long.
    return " Corvatel." + std::string(36, ' ') + "Moonbounce link budget, version " +
           CORVATEL_VERSION;
}

// The result is a string of its own, so the caller may keep or change it without touching the
// table.
std::string InitialText(const LayoutEntry& entry) {
    // This compares pointers, not characters: kPlaceholder is null, so a row whose text is "" is
    // no placeholder and yields an empty string. The test has to come before the conversion,
    // because a std::string must not be built from a null pointer. A placeholder row with index -1
    // gives the bare name, "Combo1"; the first band label gives "Label1(0)".
    return entry.Text == kPlaceholder ? IdOf(KeyOf(entry)) : std::string(entry.Text);
}

// Sorts pointers rather than rows, so kLayout keeps its building order and each row exists once.
// The caller gets a reference to one shared array, the same on every call.
const std::array<const LayoutEntry*, kControlCount>& InTabOrder() {
    // The lambda is called on the spot, which lets the array be filled and sorted in steps and
    // still be const afterwards. As a local static it is built on the first call only, and the
    // language makes that first call wait-safe between threads.
    static const std::array<const LayoutEntry*, kControlCount> order = [] {
        std::array<const LayoutEntry*, kControlCount> rows{};
        // The lambda takes each row by reference so that the address is that of the row in
        // kLayout; taken by value, it would be the address of a copy that is gone when the lambda
        // returns. Both arrays have kControlCount elements, so every slot is filled before the
        // sort reads it.
        std::transform(kLayout.begin(), kLayout.end(), rows.begin(),
                       [](const LayoutEntry& entry) { return &entry; });
        // The tab positions in the table are all different, 0 to 78, so the order is fully settled
        // by them. Should two rows ever share a position, the stable sort leaves them in table
        // order.
        std::stable_sort(rows.begin(), rows.end(), [](const LayoutEntry* a, const LayoutEntry* b) {
            // The comparison must stay strictly less-than: with <= two equal positions would each
            // come before the other, which the sort does not allow.
            return a->Tab < b->Tab;
        });
        return rows;
    }();
    return order;
}

// With the present table the search passes Frame1 (0), Frame2 (1) and Label2(0) (2), none of which
// takes the focus, and stops at HScroll2 (3), the antenna slider. Changing tab positions in the
// table can therefore move the starting focus.
const LayoutEntry& FirstTabStop() {
    // Bound as a reference, so the array of 79 pointers is not copied for the search.
    const auto& order = InTabOrder();
    // The first star turns the iterator into the stored pointer, the second turns that into the
    // row itself. The result is used without a comparison with end(), so the table must keep at
    // least one control that is neither a frame nor a label.
    return **std::find_if(order.begin(), order.end(),
                          [](const LayoutEntry* entry) { return TakesFocus(entry->Type); });
}

}  // namespace corvatel
