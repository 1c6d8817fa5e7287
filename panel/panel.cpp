// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/panel.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/antenna.h"
#include "engine/echo.h"
#include "engine/ephemeris.h"
#include "engine/moon_path.h"
#include "form/captions.h"
#include "panel/budget_table.h"
#include "panel/defaults.h"
#include "panel/format.h"
#include "panel/readouts.h"
#include "panel/scales.h"

namespace corvatel {

namespace {

// Connects the window's controls to the link budget. A handler reads its control, converts the
// position through a scale, stores the quantity in Budget, rewrites its readout and ends, directly
// or through AntennaMoved, in UpdateEchoLevels, which renews the results of all bands. Shown keeps
// the values behind the readouts, so that BudgetTable can repeat them. Load has to come first,
// because it fills the band plan and the scales that the handlers use. Bands count from 1 in
// Budget but from 0 in the window's control arrays and in BandResult's array, which this check
// keeps as long as the bands.
static_assert(kBandCount == kBandRows, "a band per row of the window's band table");

// Budget's bands start at 1 and the members of a control array at 0, so band 1 is member 0.
ControlKey Member(Ctl name, int band) {
    return {name, band - 1};
}

}  // namespace

// Takes ownership of the window. The handlers capture this, so the panel must stay at the same
// address for as long as the window can call them.
Panel::Panel(std::unique_ptr<Controls> window) : Window(std::move(window)) {
    Window->Bind(Ctl::Form1, [this] { Load(); });
    Window->Bind(Ctl::HScroll1, [this] { DistanceMoved(); });
    Window->Bind(Ctl::HScroll2, [this] { AntennaMoved(); });
    Window->Bind(Ctl::HScroll3, [this] { PowerMoved(); });
    Window->Bind(Ctl::HScroll4, [this] { RxNoiseMoved(); });
    Window->Bind(Ctl::HScroll5, [this] { RxLossMoved(); });
    Window->Bind(Ctl::HScroll6, [this] { TxLossMoved(); });
    Window->Bind(Ctl::Combo1, [this] { BandwidthChosen(); });
    Window->Bind(Ctl::Check1, [this] { YagiOptionClicked(); });
    Window->Bind(Ctl::Check2, [this] { ModeSwitchClicked(); });
    Window->Bind(Ctl::Command1, [this] { DefaultsClicked(); });
    Window->Bind(Ctl::Command2, [this] { QuitClicked(); });
    for (const CommandKey& key : kCommandKeys) {
        Window->BindCommand(key.Action, [this, command = key.Action] {
            const Outcome outcome = Perform(command, SystemClockUtc());
            // An empty Clipboard means the command has nothing to copy, as with MoonNow, and what
            // the user had copied before is left alone.
            if (!outcome.Clipboard.empty()) {
                Window->Copy(outcome.Clipboard);
            }
            return outcome.Said;
        });
    }
}

void Panel::Run() {
    Window->Show();
}

// The mode is read from the check box whenever it is needed and stored nowhere else, so a handler
// that runs after a click already sees the new mode.
AntennaMode Panel::Mode() const {
    return Window->Value({Ctl::Check2}) != 0 ? AntennaMode::Dish : AntennaMode::Gain;
}

// The new distance must be in Budget before ComputeMoonPath gets it, and the path loss readouts
// are written only after that call.
void Panel::DistanceMoved() {
    Budget.MoonDistance = ValueAt(kDistanceScale, Window->Value({Ctl::HScroll1}));
    // Kept apart from Budget.MoonDistance because ApplyDefaults sets that one to the exact default
    // without rewriting Text2. The table then still repeats the distance the readout shows.
    Shown.Distance = Budget.MoonDistance;
    Shown.EchoDelay = ComputeMoonPath(Budget);
    Window->SetText({Ctl::Text2},
                    DistanceReadout(Budget.MoonDistance, Budget.MoonRadius, Shown.EchoDelay));
    for (int b = 1; b <= kBandCount; ++b) {
        Window->SetText(Member(Ctl::Text1, b), PathLossReadout(Budget.PathAttenuation[b]));
    }
    UpdateEchoLevels();
}

void Panel::PowerMoved() {
    Budget.TxPower = ValueAt(kPowerScale, Window->Value({Ctl::HScroll3}));
    Window->SetText({Ctl::Text4}, PowerReadout(Budget.TxPower));
    UpdateEchoLevels();
}

void Panel::RxNoiseMoved() {
    const double kelvin = ValueAt(kNoiseTempScale, Window->Value({Ctl::HScroll4}));
    Window->SetText({Ctl::Text5}, RxNoiseReadout(kelvin));
    SetRxNoiseTemp(Budget, kelvin);
    UpdateEchoLevels();
}

void Panel::RxLossMoved() {
    Shown.RxLoss = ValueAt(kRxLossScale, Window->Value({Ctl::HScroll5}));
    // Stored before the readout is written, since FeedLineNoiseTemp is given Budget and not the
    // loss in decibels.
    Budget.RxLineLoss = LossFactor(Shown.RxLoss);
    Window->SetText({Ctl::Text8}, RxLossReadout(Shown.RxLoss, FeedLineNoiseTemp(Budget)));
    UpdateEchoLevels();
}

void Panel::TxLossMoved() {
    Shown.TxLoss = ValueAt(kTxLossScale, Window->Value({Ctl::HScroll6}));
    Window->SetText({Ctl::Text7}, TxLossReadout(Shown.TxLoss));
    Budget.TxLineLoss = LossFactor(Shown.TxLoss);
    UpdateEchoLevels();
}

void Panel::BandwidthChosen() {
    // NumberOf skips the item's leading space and stops at the unit, so " 1500 Hz" gives 1500.
    Budget.Bandwidth = NumberOf(Window->Text({Ctl::Combo1}));  // Hz
    UpdateEchoLevels();
}

// Recomputes all bands from Budget as it stands, so callers must have stored their change first.
// The mode is read once and used for the whole pass, which keeps the texts in the window and the
// values in the results in agreement.
void Panel::UpdateEchoLevels() {
    const AntennaMode mode = Mode();
    BudgetResults results;
    for (int b = 1; b <= kBandCount; ++b) {
        const double echoDb = EchoLevelDb(Budget, b, mode);
        BandResult& band = results.Bands[static_cast<std::size_t>(b - 1)];
        // BeamWarned holds what AntennaMoved last found in dish mode and is not cleared on a
        // return to gain mode, hence the test of the mode beside it. GainWarned is masked the same
        // way below.
        band = {BandNames[static_cast<std::size_t>(b - 1)], echoDb, EchoLevelDigits(echoDb),
                std::string(BandVerdict(Budget, b, mode, echoDb)),
                mode == AntennaMode::Dish && BeamWarned[static_cast<std::size_t>(b - 1)]};
        // The readout is made from the digits stored in the result, so a screen reader and the
        // window give the same figure.
        Window->SetText(Member(Ctl::Text6, b), EchoLevelReadoutOf(band.Echo));
        Window->SetText(Member(Ctl::Label7, b), band.Verdict);
    }
    results.Dish = mode == AntennaMode::Dish;
    results.Yagi432 = Window->Value({Ctl::Check1}) != 0;
    results.BandwidthHz = static_cast<int>(std::lround(Budget.Bandwidth));
    results.GainWarned = mode == AntennaMode::Gain && GainWarned;
    // Comes last, when the texts of all bands are written and the results are complete.
    Window->ShowResults(results);
}

// Sets all four properties in both cases, so that either call fully undoes the other.
void Panel::ShowWarningStyle(bool warning) {
    const ControlKey label{Ctl::Label8};
    Window->SetBold(label, warning);
    Window->SetBackColour(label, warning ? Colour::WindowText : Colour::ButtonFace);
    Window->SetAlignment(label, warning ? Alignment::Centre : Alignment::Left);
    Window->SetTextColour(label, warning ? Colour::Window : Colour::ButtonText);
}

// Reads the one antenna slider as a gain or as a dish diameter, depending on the mode. In gain
// mode the bands share a gain and the antenna column shows what would provide it; in dish mode
// they share a dish and the column shows the gain it has on each band.
void Panel::AntennaMoved() {
    const int position = Window->Value({Ctl::HScroll2});
    if (Mode() == AntennaMode::Gain) {
        const double dbi = ValueAt(kGainScale, position);
        const double halfAperture = SetCommonGain(Budget, dbi);
        GainWarned = MoonBeamWarning(halfAperture);
        // Only the gain branch sets this label from the beam. In dish mode it keeps the style that
        // ModeSwitchClicked gave it.
        ShowWarningStyle(GainWarned);
        Window->SetText({Ctl::Text3}, GainReadout(dbi, halfAperture));
        Shown.Antenna = dbi;
        Shown.HalfAperture = halfAperture;
        ShowAntennaStyles(dbi);
    } else {
        const double metres = ValueAt(kDiameterScale, position);
        Window->SetText({Ctl::Text3}, DiameterReadout(metres));
        Shown.Antenna = metres;
        // Has to precede the loop, which reads the gain and the aperture of each band for that
        // diameter.
        Shown.DishAperture = SetDishDiameter(Budget, metres);
        for (int b = 1; b <= kBandCount; ++b) {
            const ControlKey box = Member(Ctl::Text9, b);
            const double a = Shown.DishAperture[b];
            Window->SetText(box, DishGainReadout(Budget.Gain[b], a));
            // A beam narrower than the moon is flagged white on black.
            const bool warning = MoonBeamWarning(a);
            BeamWarned[static_cast<std::size_t>(b - 1)] = warning;
            Window->SetBackColour(box, warning ? Colour::WindowText : Colour::Window);
            Window->SetTextColour(box, warning ? Colour::Window : Colour::WindowText);
        }
    }
    UpdateEchoLevels();
}

void Panel::ShowAntennaStyles(double dbi) {
    // Remembered apart from Shown.Antenna because ApplyDefaults writes this column from the exact
    // 30 dBi, while the slider's own value is that of its nearest position. The table must repeat
    // the column with the gain it was written from.
    Shown.StyleGain = dbi;
    for (int b = 1; b <= kBandCount; ++b) {
        Window->SetText(Member(Ctl::Text9, b), AntennaStyleText(dbi, b));
    }
}

// Band 1 is shown as a Yagi stack, band 2 only while the Yagi option is checked, and the other
// bands as a dish. Because the option is read here, the texts must be rewritten when it changes,
// which YagiOptionClicked does through AntennaMoved.
std::string Panel::AntennaStyleText(double dbi, int band) const {
    const bool yagi432 = Window->Value({Ctl::Check1}) != 0;
    if (band == 1 || (band == 2 && yagi432)) {
        const YagiStack stack = band == 1 ? YagiArray(dbi, kYagiBoomLimit144, kYagiMaxExponent144)
                                          : YagiArray(dbi, kYagiBoomLimit432, kYagiMaxExponent432);
        // The boom limits are in wavelengths, so the boom is multiplied by the band's wavelength
        // to get a length for the readout.
        return YagiStackReadout(stack.Count, stack.BoomLength * Budget.Wavelength[band]);
    }
    return DishStyleReadout(DishDiameter(Budget, dbi, band));
}

// Runs after the box has changed, so Mode() gives the mode being entered. It switches captions,
// enabled controls and scale, then lets AntennaMoved compute everything that depends on the
// antenna.
void Panel::ModeSwitchClicked() {
    if (Mode() == AntennaMode::Gain) {
        Window->SetEnabled({Ctl::Label9}, true);
        Window->SetEnabled({Ctl::Label11}, true);
        Window->SetEnabled({Ctl::Check1}, true);
        Window->SetText({Ctl::Frame1}, kGainModeCaptions.Results);
        Window->SetText({Ctl::Frame9}, kGainModeCaptions.Antenna);
        Window->SetText({Ctl::Label2, 0}, kGainModeCaptions.Parameter);
        Window->SetText({Ctl::Check2}, kGainModeCaptions.ModeSwitch);
        // Dish mode may have left some of these boxes in warning colours, and the gain branch of
        // AntennaMoved does not touch them.
        for (int b = 1; b <= kBandCount; ++b) {
            Window->SetBackColour(Member(Ctl::Text9, b), Colour::Window);
            Window->SetTextColour(Member(Ctl::Text9, b), Colour::WindowText);
        }
    } else {
        Window->SetText({Ctl::Check2}, kDishModeCaptions.ModeSwitch);
        Window->SetEnabled({Ctl::Label9}, false);
        Window->SetEnabled({Ctl::Label11}, false);
        // The handler this may run sees dish mode already but comes before the new scale is set;
        // the AntennaMoved at the end writes its results again.
        Window->SetValue({Ctl::Check1}, 0);  // runs the Yagi option's handler if it was on
        Window->SetEnabled({Ctl::Check1}, false);
        Window->SetText({Ctl::Frame1}, kDishModeCaptions.Results);
        Window->SetText({Ctl::Frame9}, kDishModeCaptions.Antenna);
        Window->SetText({Ctl::Label2, 0}, kDishModeCaptions.Parameter);
        ShowWarningStyle(true);
    }
    // No new position is set here: AntennaMoved reads the one the slider has on the new scale. The
    // scale must therefore be in place before that call.
    Window->SetScale({Ctl::HScroll2}, Mode() == AntennaMode::Gain ? kGainScale : kDiameterScale);
    Window->SetFocus({Ctl::HScroll2});
    AntennaMoved();
}

void Panel::YagiOptionClicked() {
    Window->SetFocus({Ctl::HScroll2});
    AntennaMoved();
}

// Brings the window to its starting state. The band plan comes first, because the names are made
// from its frequencies, and the scales come before ApplyDefaults, whose slider moves run handlers
// that need both. It adds the bandwidth items, so it is meant to run once.
void Panel::Load() {
    const TwipSize screen = Window->ScreenSize();
    const TwipSize window = Window->WindowSize();
    // Half of the space left over on each side: a width of 9000 on a screen of 15360 starts at
    // 3180. A window larger than the screen gets a negative origin.
    const int left = (screen.Width - window.Width) / 2;
    const int top = (screen.Height - window.Height) / 2;
    Window->MoveWindow(left, top);

    InitBandPlan(Budget);
    for (int b = 1; b <= kBandCount; ++b) {
        // Kept so that UpdateEchoLevels can put the name into each result without making it again.
        BandNames[static_cast<std::size_t>(b - 1)] = BandName(Budget.Frequency[b]);
        Window->SetText(Member(Ctl::Label1, b), BandNames[static_cast<std::size_t>(b - 1)]);
        Window->SetText(Member(Ctl::Label6, b), BandVerdictName(Budget.Frequency[b]));
    }
    for (const std::string_view item : kBandwidthItems) {
        Window->AddItem({Ctl::Combo1}, item);
    }
    Window->SetScale({Ctl::HScroll1}, kDistanceScale);
    Window->SetScale({Ctl::HScroll2}, kGainScale);
    Window->SetScale({Ctl::HScroll3}, kPowerScale);
    Window->SetScale({Ctl::HScroll4}, kNoiseTempScale);
    Window->SetScale({Ctl::HScroll5}, kRxLossScale);
    Window->SetScale({Ctl::HScroll6}, kTxLossScale);
    ApplyDefaults();
}

// Stores the exact defaults first, then resets the boxes and last the sliders. A slider that moves
// replaces its exact default with the value of the nearest position.
void Panel::ApplyDefaults() {
    Window->SetText({Ctl::Combo1}, kDefaultBandwidthItem);
    Budget.MoonDistance = kDefaultDistance;
    // Set directly because writing the list's text does not run BandwidthChosen.
    Budget.Bandwidth = kDefaultBandwidth;
    Budget.TxPower = kDefaultPower;
    Window->SetText({Ctl::Text4}, PowerReadout(Budget.TxPower));
    // Slot 0 lies below the bands, which start at 1. It gets the default gain as a power ratio: 30
    // dBi is 10^(30/10) = 1000.
    Budget.Gain[0] = kDefaultGainRatio;
    SetRxNoiseTemp(Budget, kDefaultNoiseTemp);

    // Each write runs that box's handler only if the box was checked.
    Window->SetValue({Ctl::Check1}, 0);
    // Must precede the move of HScroll2 below: leaving dish mode puts the gain scale back on that
    // slider, and the default position is worked out on the gain scale.
    Window->SetValue({Ctl::Check2}, 0);
    ShowAntennaStyles(kDefaultGain);

    // 10^-0.01 is about 0.977, the share of the power that a feed line with 0.1 dB of loss lets
    // through.
    Budget.TxLineLoss = Budget.RxLineLoss = std::pow(10.0, kDefaultLineLossExponent);
    Shown.TxLoss = Shown.RxLoss = kDefaultLineLoss;
    Window->SetText({Ctl::Text7}, TxLossReadout(kDefaultLineLoss));
    Window->SetText({Ctl::Text8}, RxLossReadout(kDefaultLineLoss, FeedLineNoiseTemp(Budget)));
    Window->SetText({Ctl::Text5}, RxNoiseReadout(Budget.RxNoiseTemp));

    // Each move that changes a position runs that slider's handler, which computes and shows
    // the rest; a slider already in place keeps the exact default above.
    Window->SetValue({Ctl::HScroll1}, PositionOf(kDistanceScale, Budget.MoonDistance));
    Window->SetValue({Ctl::HScroll2}, PositionOf(kGainScale, kDefaultGain));
    Window->SetValue({Ctl::HScroll3}, PositionOf(kPowerScale, Budget.TxPower));
    Window->SetValue({Ctl::HScroll4}, PositionOf(kNoiseTempScale, Budget.RxNoiseTemp));
    Window->SetValue({Ctl::HScroll5}, PositionOf(kRxLossScale, kDefaultLineLoss));
    Window->SetValue({Ctl::HScroll6}, PositionOf(kTxLossScale, kDefaultLineLoss));
    // Needed when no slider had to move, since then no handler has taken up the values stored
    // above, the bandwidth among them.
    UpdateEchoLevels();
}

void Panel::DefaultsClicked() {
    ApplyDefaults();
    Window->SetFocus({Ctl::HScroll2});
}

void Panel::QuitClicked() {
    Window->Close();
}

namespace {

// The roundest value whose nearest position on `scale` is `position`: the fragment carries
// "400000" and "500", not "399999.6341" and "500.0183111056856".
double ShortestValueAt(const SliderScale& scale, int position) {
    const double value = ValueAt(scale, position);
    // Goes from coarse to fine units and stops at the first rounding that still belongs to this
    // position. For 500.0183 the thousands give 1000, which is at another position; the hundreds
    // give 500, which is at this one.
    for (int exponent = 6; exponent >= -12; --exponent) {
        const double unit = std::pow(10.0, exponent);
        const double rounded = std::round(value / unit) * unit;
        // A unit below 1 is divided back, so that 0.35 reads as 0.35 and not 0.35000000000000003.
        const double clean =
            exponent < 0 ? std::round(value * std::pow(10.0, -exponent)) / std::pow(10.0, -exponent)
                         : rounded;
        if (PositionOf(scale, clean) == position) {
            return clean;
        }
    }
    // Reached when no rounding down to 10^-12 leads back to the position; the unrounded value is
    // used then.
    return value;
}

}  // namespace

// Applies the settings the station gives and leaves the others as they are. Values go through the
// controls, so that the same handlers run as when a user moves them, and a value outside a scale
// ends at its nearest end.
void Panel::ApplyStation(const Station& station, const UtcTime& now) {
    if (station.Dish) {
        // The box comes before the slider, because checking it gives HScroll2 the diameter scale
        // that the position is worked out on.
        Window->SetValue({Ctl::Check2}, 1);
        Window->SetValue({Ctl::HScroll2}, PositionOf(kDiameterScale, *station.Dish));
    }
    if (station.Yagi432) {
        Window->SetValue({Ctl::Check1}, 1);
    }
    if (station.Gain) {
        Window->SetValue({Ctl::HScroll2}, PositionOf(kGainScale, *station.Gain));
    }
    if (station.Moon != MoonRequest::None) {
        SetMoonAt(station.Moon == MoonRequest::Now ? now : station.MoonTime);
        // Set after SetMoonAt, which clears it.
        MoonAskedNow = station.Moon == MoonRequest::Now;
    }
    // Comes after the moon, so a distance given as well has the last word. If it moves the slider
    // off the moon's position, DistanceInstant no longer reports the instant.
    if (station.Distance) {
        Window->SetValue({Ctl::HScroll1}, PositionOf(kDistanceScale, *station.Distance));
    }
    if (station.Power) {
        Window->SetValue({Ctl::HScroll3}, PositionOf(kPowerScale, *station.Power));
    }
    if (station.NoiseTemp) {
        Window->SetValue({Ctl::HScroll4}, PositionOf(kNoiseTempScale, *station.NoiseTemp));
    }
    if (station.RxLoss) {
        Window->SetValue({Ctl::HScroll5}, PositionOf(kRxLossScale, *station.RxLoss));
    }
    if (station.TxLoss) {
        Window->SetValue({Ctl::HScroll6}, PositionOf(kTxLossScale, *station.TxLoss));
    }
    if (station.Bandwidth) {
        for (const std::string_view item : kBandwidthItems) {
            // A bandwidth that is not in the list, such as 1000, matches no item and changes
            // nothing. The exact comparison works because the items are whole numbers.
            if (NumberOf(item) == *station.Bandwidth) {
                // A choice from the list: the text, then the list's handler.
                Window->SetText({Ctl::Combo1}, item);
                BandwidthChosen();
            }
        }
    }
}

// Moves the distance slider to the moon's distance at the given time and remembers both the time
// and the position. DistanceMoved knows nothing of the time; the position is what later tells
// whether it still applies.
std::string Panel::SetMoonAt(const UtcTime& utc) {
    const double km = MoonDistanceAt(utc);
    const int position = PositionOf(kDistanceScale, km);
    Window->SetValue({Ctl::HScroll1}, position);
    MoonInstant = utc;
    MoonPosition = position;
    MoonAskedNow = false;
    // The distance the window now shows, which is the slider's nearest position to `km`.
    return MoonDistanceAnnouncement(utc, ValueAt(kDistanceScale, position));
}

// The instant holds as long as the slider is where SetMoonAt put it. Moving the slider away hides
// the instant, and returning to the very same position brings it back.
std::optional<UtcTime> Panel::DistanceInstant() const {
    if (MoonInstant && Window->Value({Ctl::HScroll1}) == MoonPosition) {
        return MoonInstant;
    }
    return std::nullopt;
}

// The counterpart of ApplyStation: collects what differs from the defaults, with values rounded as
// far as their positions allow.
Station Panel::CurrentStation() const {
    Station station;
    struct Setting {
        Ctl Slider;
        const SliderScale& Scale;
        double Default;
        // A pointer to the member of Station to fill, so that one loop serves all five sliders.
        StationField Field;
    };
    const Setting settings[] = {
        {Ctl::HScroll1, kDistanceScale, kDefaultDistance, &Station::Distance},
        {Ctl::HScroll3, kPowerScale, kDefaultPower, &Station::Power},
        {Ctl::HScroll4, kNoiseTempScale, kDefaultNoiseTemp, &Station::NoiseTemp},
        {Ctl::HScroll5, kRxLossScale, kDefaultLineLoss, &Station::RxLoss},
        {Ctl::HScroll6, kTxLossScale, kDefaultLineLoss, &Station::TxLoss},
    };
    for (const Setting& setting : settings) {
        const int position = Window->Value({setting.Slider});
        // Positions are compared, not values: a slider at its default reads back as its position's
        // value, which can differ slightly from the default itself.
        if (position != PositionOf(setting.Scale, setting.Default)) {
            station.*setting.Field = ShortestValueAt(setting.Scale, position);
        }
    }
    if (const std::optional<UtcTime> instant = DistanceInstant()) {
        station.Moon = MoonAskedNow ? MoonRequest::Now : MoonRequest::At;
        // A request for now carries no time, because ApplyStation uses the time at which the
        // station is applied.
        station.MoonTime = MoonAskedNow ? UtcTime{} : *instant;
        // The loop above may have filled the distance, which would override the moon when the
        // station is applied.
        station.Distance.reset();
    }
    const int antenna = Window->Value({Ctl::HScroll2});
    if (Mode() == AntennaMode::Dish) {
        // Recorded even if the slider was never moved, since the presence of a dish is what
        // selects dish mode. A gain can be left out at its default.
        station.Dish = ShortestValueAt(kDiameterScale, antenna);
    } else {
        if (antenna != PositionOf(kGainScale, kDefaultGain)) {
            station.Gain = ShortestValueAt(kGainScale, antenna);
        }
        station.Yagi432 = Window->Value({Ctl::Check1}) != 0;
    }
    if (Budget.Bandwidth != kDefaultBandwidth) {
        station.Bandwidth = Budget.Bandwidth;
    }
    return station;
}

// Builds the table from the stored values with the same readout functions the handlers use,
// without reading texts back from the window.
std::string Panel::BudgetTable() const {
    const AntennaMode mode = Mode();
    std::vector<std::pair<std::string, std::string>> inputs = {
        {"Distance", DistanceReadout(Shown.Distance, Budget.MoonRadius, Shown.EchoDelay)},
    };
    if (const std::optional<UtcTime> instant = DistanceInstant()) {
        inputs.emplace_back("Moon at", MinuteText(*instant));
    }
    if (mode == AntennaMode::Gain) {
        inputs.emplace_back("Antenna", GainReadout(Shown.Antenna, Shown.HalfAperture));
        inputs.emplace_back("Yagi stack on 432 MHz",
                            Window->Value({Ctl::Check1}) != 0 ? "yes" : "no");
    } else {
        inputs.emplace_back("Antenna", DiameterReadout(Shown.Antenna));
    }
    inputs.emplace_back("Power", PowerReadout(Budget.TxPower));
    inputs.emplace_back("Receiver", RxNoiseReadout(Budget.RxNoiseTemp));
    inputs.emplace_back("Rx feed line", RxLossReadout(Shown.RxLoss, FeedLineNoiseTemp(Budget)));
    inputs.emplace_back("Tx feed line", TxLossReadout(Shown.TxLoss));
    inputs.emplace_back("Bandwidth", TextOf(Budget.Bandwidth) + " Hz");

    std::vector<std::array<std::string, kBudgetColumns>> rows;
    for (int b = 1; b <= kBandCount; ++b) {
        // The same call with the same Budget and mode as in UpdateEchoLevels, so the table agrees
        // with the window.
        const double echoDb = EchoLevelDb(Budget, b, mode);
        // The cells must follow the order of kBudgetHeadings, because BudgetTableText matches them
        // by position alone.
        rows.push_back(
            {BandName(Budget.Frequency[b]), PathLossReadout(Budget.PathAttenuation[b]),
             EchoLevelReadout(echoDb), EchoLevelReadout(ReferredEchoDb(echoDb, Budget.Bandwidth)),
             mode == AntennaMode::Gain ? AntennaStyleText(Shown.StyleGain, b)
                                       : DishGainReadout(Budget.Gain[b], Shown.DishAperture[b]),
             std::string(BandVerdict(Budget, b, mode, echoDb))});
    }
    return BudgetTableText(inputs, rows);
}

// Returns what to say and what to copy and leaves the copying to the handler bound in the
// constructor. The time is passed in, so the result does not depend on a clock read here.
Panel::Outcome Panel::Perform(Command command, const UtcTime& now) {
    switch (command) {
        case Command::MoonNow:
            // SetMoonAt leaves MoonAskedNow false, so a station copied after this command carries
            // the instant itself and not a request for now.
            return {SetMoonAt(now), ""};
        case Command::CopyBudget:
            return {kBudgetCopied, BudgetTable()};
        case Command::CopyStation:
            return {kCommandLineCopied, CommandLineOf(CurrentStation())};
    }
    // Reached only by a value that is none of the commands; the empty outcome copies nothing.
    return {};
}

}  // namespace corvatel
