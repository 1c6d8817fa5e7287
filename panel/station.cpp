// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/station.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "form/keys.h"
#include "form/scale.h"
#include "panel/defaults.h"
#include "panel/float_text.h"
#include "panel/format.h"
#include "panel/scales.h"

namespace corvatel {

namespace {

// Turns a station written as command-line options or as a page address's fragment into a Station,
// and a Station back into either text. One table, kOptions, drives both parsers, the usage text
// and most of the writing back, so names, ranges and messages agree. Both parsers look a name up
// with Find, refuse repeats through Given, convert the value with Take and then test the result
// with Contradicted. They differ on bad input: ParseOptions stops at the first error, while
// ParseFragment notes the problem, skips that part and goes on.
enum class Kind { Moon, Number, Bandwidth, Flag, Help, Version };

// One option: its name (without "--" or "="), the word for its value in the usage, what it
// takes, and where its value goes.
struct Option {
    std::string_view Name;
    std::string_view Value;  // "W"; "" for an option without one
    Kind Type;
    // Null for other kinds; WhatItTakes and Take dereference it without a check when the kind is
    // Number.
    const SliderScale* Scale;  // a number's range
    // The optional member of Station that the value goes to. Null marks an option stored another
    // way, which Given and FragmentOf must then handle by hand.
    StationField Field;
    std::string_view Takes;  // "a transmitter RF power"
};

// The order here is the order of the usage text and of the numeric settings in FragmentOf. A
// Number row needs both a scale and a field.
constexpr std::array<Option, 12> kOptions{{
    {"moon", "now|DATE", Kind::Moon, nullptr, nullptr, ""},
    {"distance", "KM", Kind::Number, &kDistanceScale, &Station::Distance,
     "an Earth\u2013Moon distance"},
    {"gain", "DBI", Kind::Number, &kGainScale, &Station::Gain, "an antenna gain"},
    {"dish", "M", Kind::Number, &kDiameterScale, &Station::Dish, "a dish diameter"},
    {"power", "W", Kind::Number, &kPowerScale, &Station::Power, "a transmitter RF power"},
    {"noise-temp", "K", Kind::Number, &kNoiseTempScale, &Station::NoiseTemp,
     "a receiver noise temperature"},
    {"rx-loss", "DB", Kind::Number, &kRxLossScale, &Station::RxLoss, "a receiving feed-line loss"},
    {"tx-loss", "DB", Kind::Number, &kTxLossScale, &Station::TxLoss,
     "a transmitting feed-line loss"},
    {"bandwidth", "HZ", Kind::Bandwidth, nullptr, &Station::Bandwidth, "a receiving bandwidth"},
    {"yagi-432", "", Kind::Flag, nullptr, nullptr, ""},
    {"help", "", Kind::Help, nullptr, nullptr, ""},
    {"version", "", Kind::Version, nullptr, nullptr, ""},
}};

// Matches the whole name exactly, case included. The pointer leads into the constant table, so it
// stays valid for the whole run; null means an unknown name.
const Option* Find(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.Name == name) {
            return &option;
        }
    }
    return nullptr;
}

bool TakesValue(const Option& option) {
    return !option.Value.empty();
}

// The bounds' texts without the unit, as the slider's value text gives them.
std::string BoundText(const SliderScale& scale, int position) {
    std::string text = ValueText(scale, position);
    // Cuts at the last space, which stands before the unit, so that WhatItTakes can write the unit
    // once, after the upper bound.
    return text.substr(0, text.rfind(' '));
}

// What an option takes, after its name: "takes a transmitter RF power from 1 to 1201 W".
std::string WhatItTakes(const Option& option) {
    switch (option.Type) {
        case Kind::Moon:
            return "takes now or a UTC instant from 1900 to 2100: 2027-01-05, 2027-01-05T03:00Z or "
                   "2027-01-05T03:00:30Z";
        case Kind::Number:
            return "takes " + std::string(option.Takes) + " from " + BoundText(*option.Scale, 0) +
                   " to " + BoundText(*option.Scale, kSliderMax) + " " + option.Scale->Unit;
        case Kind::Bandwidth: {
            std::string text = "takes " + std::string(option.Takes) + " of ";
            for (std::size_t i = 0; i < kBandwidthItems.size(); ++i) {
                // Nothing before the first item, " or " before the last and a comma before the
                // others, which reads as "a, b or c".
                text += i == 0 ? "" : i + 1 == kBandwidthItems.size() ? " or " : ", ";
                text += TextOf(NumberOf(kBandwidthItems[i]));
            }
            return text + " Hz";
        }
        case Kind::Flag:
        case Kind::Help:
        case Kind::Version:
            break;
    }
    return "takes no value";
}

// A plain decimal number and nothing else, read with no locale: "1000", "2.5", "-0.5".
std::optional<double> PlainNumber(std::string_view text) {
    // The number has to fill the whole text, so "5W" is refused instead of being read as 5. The
    // empty text is refused first.
    if (text.empty() || float_text::PlainNumberLength(text) != text.size()) {
        return std::nullopt;
    }
    return LeadingNumber(text);
}

// A number on the slider's scale: within half a position of either end, so that each value
// the slider shows is taken.
std::optional<double> OnScale(const SliderScale& scale, std::string_view text) {
    const std::optional<double> value = PlainNumber(text);
    // Half the distance between two neighbouring slider positions, in the scale's unit. The shown
    // value of an end position may be rounded slightly past the true end, and this margin still
    // admits it.
    const double half = scale.Span / kSliderMax / 2;
    if (!value || *value < ValueAt(scale, 0) - half || *value > ValueAt(scale, kSliderMax) + half) {
        return std::nullopt;
    }
    // Returned as written, neither clamped nor rounded to a position, so it can lie up to half a
    // step outside the scale.
    return value;
}

// Exactly `count` digits at `text`'s start, as a number.
std::optional<int> Digits(std::string_view text, std::size_t count) {
    // Checked before the loop so that text[i] stays inside the view. Signs and spaces fail the
    // digit test below, and characters after the first `count` are left for the caller to judge.
    if (text.size() < count) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "2027-01-05", "2027-01-05T03:00Z" or "2027-01-05T03:00:30Z", a UTC instant from 1900 to
// 2100 (2100-01-01 0h the last).
std::optional<UtcTime> ParseInstant(std::string_view text) {
    UtcTime utc;
    // substr throws when its start lies past the end, so the start is capped at the text's size; a
    // short text then gives Digits too little to read and ends as a refusal, not an exception.
    const auto year = Digits(text, 4),
               month = Digits(text.substr(std::min<std::size_t>(5, text.size())), 2),
               day = Digits(text.substr(std::min<std::size_t>(8, text.size())), 2);
    // The length is tested first, which makes reading text[4] and text[7] valid.
    if (text.size() < 10 || !year || !month || !day || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    utc.Year = *year;
    utc.Month = *month;
    utc.Day = *day;
    std::string_view time = text.substr(10);
    if (!time.empty()) {
        // "T03:00Z" or "T03:00:30Z".
        if (time.size() != 7 && time.size() != 10) {
            return std::nullopt;
        }
        // The length is 7 or 10 by now, so these fixed positions exist: in "T03:00Z" the hour
        // starts at 1, the colon is at 3 and the minute starts at 4.
        const auto hour = Digits(time.substr(1), 2), minute = Digits(time.substr(4), 2);
        if (time[0] != 'T' || time[3] != ':' || time.back() != 'Z' || !hour || !minute) {
            return std::nullopt;
        }
        utc.Hour = *hour;
        utc.Minute = *minute;
        if (time.size() == 10) {
            const auto second = Digits(time.substr(7), 2);
            // In the long form position 6 holds the second colon, where the short form has its Z.
            if (time[6] != ':' || !second) {
                return std::nullopt;
            }
            utc.Second = *second;
        }
    }
    // The last year counts only for its first instant: 2100-01-01T00:00Z is taken and
    // 2100-01-01T00:00:01Z is not.
    const bool inSpan = utc.Year >= kEphemerisFirstYear &&
                        (utc.Year < kEphemerisLastYear ||
                         (utc.Year == kEphemerisLastYear && utc.Month == 1 && utc.Day == 1 &&
                          utc.Hour == 0 && utc.Minute == 0 && utc.Second == 0));
    // Digits lets a month of 13 through, so impossible dates are left for IsValidUtc to refuse.
    if (!IsValidUtc(utc) || !inSpan) {
        return std::nullopt;
    }
    return utc;
}

// Sets the option's value in `station`; false when the value cannot be used.
bool Take(const Option& option, std::string_view value, Station& station) {
    // Each case writes to `station` only once its value has been accepted, so a false return
    // leaves the station as it was.
    switch (option.Type) {
        case Kind::Moon:
            if (value == "now") {
                // Only the wish for now is recorded, and MoonTime stays untouched; the instant
                // itself is supplied when the station is applied.
                station.Moon = MoonRequest::Now;
                return true;
            }
            if (const std::optional<UtcTime> utc = ParseInstant(value)) {
                station.Moon = MoonRequest::At;
                station.MoonTime = *utc;
                return true;
            }
            return false;
        case Kind::Number:
            if (const std::optional<double> number = OnScale(*option.Scale, value)) {
                station.*option.Field = *number;
                return true;
            }
            return false;
        case Kind::Bandwidth:
            for (const std::string_view item : kBandwidthItems) {
                // Compared as numbers, not as text, and exactly: a bandwidth between two items is
                // refused, not moved to the nearest as a slider's value would be.
                if (const std::optional<double> number = PlainNumber(value);
                    number && *number == NumberOf(item)) {
                    station.Bandwidth = *number;
                    return true;
                }
            }
            return false;
        case Kind::Flag:
            station.Yagi432 = true;
            return true;
        case Kind::Help:
            station.Help = true;
            return true;
        case Kind::Version:
            station.Version = true;
            return true;
    }
    return false;
}

bool Given(const Option& option, const Station& station) {
    // The station itself is the record of what has been given, so no separate list of seen options
    // is kept. An option with a field counts as given once its optional holds a value, even zero.
    if (option.Field != nullptr) {
        return (station.*option.Field).has_value();
    }
    switch (option.Type) {
        case Kind::Moon:
            return station.Moon != MoonRequest::None;
        case Kind::Flag:
            return station.Yagi432;
        case Kind::Help:
            return station.Help;
        case Kind::Version:
            return station.Version;
        // Number and Bandwidth options have a field and were answered above.
        default:
            return false;
    }
}

// Options that set the same thing two ways: the distance from the Moon or by number, a dish
// (whose gain follows from its diameter) or a gain, a dish or the Yagi option (which belongs
// to the gain mode). The first pair that `station` holds, or null.
struct Contradiction {
    std::string_view First, Second, Reason;
};

// Both names must stand in kOptions, since Contradicted dereferences what Find returns without a
// check. First and Second set the order in the message only; the user may give them either way
// round.
constexpr std::array<Contradiction, 3> kContradictions{{
    {"moon", "distance", "both set the Earth\u2013Moon distance"},
    {"dish", "gain", "a dish's gain follows from its diameter"},
    {"dish", "yagi-432", "the 432 MHz Yagi option is one of the gain mode's"},
}};

const Contradiction* Contradicted(const Station& station) {
    for (const Contradiction& c : kContradictions) {
        if (Given(*Find(c.First), station) && Given(*Find(c.Second), station)) {
            return &c;
        }
    }
    return nullptr;
}

std::string TwoDigits(int value) {
    // The leading zero keeps each part two characters wide, as the fixed positions in ParseInstant
    // need: 5 becomes "05". Valid for 0 to 99.
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

// Returns at the first error with Error set. Request then still holds what was taken before it, so
// a caller has to look at Error first.
OptionsParse ParseOptions(std::span<const std::string_view> arguments) {
    OptionsParse parse;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A single dash, as in "-h", ends here too. A bare "--" passes, leaves an empty name and
        // is reported as an unknown option.
        if (!argument.starts_with("--")) {
            parse.Error = "unknown argument \"" + std::string(argument) +
                          "\"; corvatel --help lists the options";
            return parse;
        }
        std::string_view name = argument.substr(2);
        // A value after "=" or as the next argument; `valued` tells an empty one from none.
        std::string_view value;
        bool valued = false;
        // Splits at the first "=" only, so any later one belongs to the value. The name has to be
        // cut before Find, which compares it whole.
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            valued = true;
            name = name.substr(0, equals);
        }
        const Option* option = Find(name);
        if (option == nullptr) {
            parse.Error =
                "unknown option --" + std::string(name) + "; corvatel --help lists the options";
            return parse;
        }
        const std::string dashed = "--" + std::string(name);
        // Asked before Take, which would overwrite the earlier value without notice.
        if (Given(*option, parse.Request)) {
            parse.Error = dashed + " is given twice";
            return parse;
        }
        if (TakesValue(*option) && !valued) {
            if (i + 1 == arguments.size()) {
                parse.Error = dashed + " " + WhatItTakes(*option);
                return parse;
            }
            // The next argument is the value whatever it looks like, and ++i keeps the loop from
            // reading it again as an option. With "--power --dish", "--dish" is refused as a
            // power.
            value = arguments[++i];
            valued = true;
        }
        // Catches "--help=" as well, since `valued` is set by the "=" even when nothing follows
        // it.
        if (!TakesValue(*option) && valued) {
            parse.Error = dashed + " takes no value";
            return parse;
        }
        if (!Take(*option, value, parse.Request)) {
            parse.Error =
                dashed + " " + WhatItTakes(*option) + ", not \"" + std::string(value) + "\"";
            return parse;
        }
        // Tested after every option, so the error comes with the second of the two, whichever that
        // is.
        if (const Contradiction* c = Contradicted(parse.Request)) {
            parse.Error = "--" + std::string(c->First) + " and --" + std::string(c->Second) +
                          " cannot go together: " + std::string(c->Reason);
            return parse;
        }
    }
    return parse;
}

FragmentParse ParseFragment(std::string_view fragment) {
    FragmentParse parse;
    if (fragment.starts_with('#')) {
        fragment.remove_prefix(1);
    }
    while (!fragment.empty()) {
        const std::size_t end = fragment.find('&');
        const std::string_view part = fragment.substr(0, end);
        // The last part needs its own case: npos + 1 wraps to 0, so substr would return the same
        // text again and the loop would not end.
        fragment = end == std::string_view::npos ? std::string_view{} : fragment.substr(end + 1);
        // Doubled or trailing "&" signs are passed over without a problem being reported.
        if (part.empty()) {
            continue;
        }
        const std::size_t equals = part.find('=');
        const std::string_view name = part.substr(0, equals);
        const bool valued = equals != std::string_view::npos;
        const std::string_view value = valued ? part.substr(equals + 1) : std::string_view{};
        const std::string unused = "Not used from the address: \"" + std::string(part) + "\"";
        const Option* option = Find(name);
        // Help and version ask the program to print something and exit, so in an address they are
        // treated like unknown names.
        if (option == nullptr || option->Type == Kind::Help || option->Type == Kind::Version) {
            parse.Problems.push_back(unused + ", which is no setting of the station");
            continue;
        }
        if (Given(*option, parse.Request)) {
            parse.Problems.push_back(unused + ", given twice");
            continue;
        }
        // Covers both mismatches: "power" without a value and "yagi-432=1" with one. "power=" gets
        // past this and is refused by Take, as an empty text is no number.
        if (TakesValue(*option) != valued) {
            parse.Problems.push_back(unused + ": " + std::string(name) + " " +
                                     WhatItTakes(*option));
            continue;
        }
        // Works on a copy because a contradiction shows only after Take has succeeded. With
        // "#dish=3&gain=30" the gain is reported and dropped with the copy, and the dish stays in
        // Request.
        Station tried = parse.Request;
        if (!Take(*option, value, tried)) {
            parse.Problems.push_back(unused + ": " + std::string(name) + " " +
                                     WhatItTakes(*option));
            continue;
        }
        if (const Contradiction* c = Contradicted(tried)) {
            parse.Problems.push_back(unused + ": " + std::string(c->First) + " and " +
                                     std::string(c->Second) + " cannot go together, " +
                                     std::string(c->Reason));
            continue;
        }
        parse.Request = tried;
    }
    return parse;
}

std::string InstantText(const UtcTime& utc) {
    char year[8];
    const auto end = std::to_chars(year, year + sizeof year, utc.Year);
    // to_chars writes no terminating null, so the text's end has to come from end.ptr.
    std::string text(year, end.ptr);
    text += "-" + TwoDigits(utc.Month) + "-" + TwoDigits(utc.Day) + "T" + TwoDigits(utc.Hour) +
            ":" + TwoDigits(utc.Minute);
    // Zero seconds are left out, giving the shorter of the two forms that ParseInstant reads:
    // "2027-01-05T03:00Z".
    if (utc.Second != 0) {
        text += ":" + TwoDigits(utc.Second);
    }
    return text + "Z";
}

// A station with nothing set gives an empty text, without even the "#". Help and Version are not
// written, as ParseFragment would refuse them.
std::string FragmentOf(const Station& station) {
    std::string text;
    const auto add = [&text](std::string_view part) {
        // The first part gets "#" and the later ones "&", as in "#moon=now&power=1000".
        text += text.empty() ? "#" : "&";
        text += part;
    };
    if (station.Moon == MoonRequest::Now) {
        add("moon=now");
    } else if (station.Moon == MoonRequest::At) {
        add("moon=" + InstantText(station.MoonTime));
    }
    for (const Option& option : kOptions) {
        // The Moon and the Yagi option have no field and are skipped here; they are written before
        // and after this loop.
        if (option.Field != nullptr && (station.*option.Field).has_value()) {
            add(std::string(option.Name) + "=" + TextOf(*(station.*option.Field)));
        }
    }
    if (station.Yagi432) {
        add("yagi-432");
    }
    return text;
}

// Rewrites FragmentOf's text instead of walking the station again, so both forms carry the same
// settings in the same order: "#power=1000&yagi-432" becomes "corvatel --power 1000 --yagi-432".
std::string CommandLineOf(const Station& station) {
    std::string line = "corvatel";
    const std::string fragment = FragmentOf(station);
    // A view into `fragment`, which therefore has to be a named string that outlives the loop.
    std::string_view rest = fragment;
    while (!rest.empty()) {
        rest.remove_prefix(1);  // the "#" or the "&" before each part
        const std::string_view part = rest.substr(0, rest.find('&'));
        // Leaves `rest` either empty or starting at the next "&", which the following pass
        // removes.
        rest.remove_prefix(part.size());
        const std::size_t equals = part.find('=');
        line += " --" + std::string(part.substr(0, equals));
        if (equals != std::string_view::npos) {
            line += " " + std::string(part.substr(equals + 1));
        }
    }
    return line;
}

std::string UsageText() {
    std::string text =
        "Usage: corvatel [OPTION]...\n"
        "Corvatel, an Earth-Moon-Earth link budget in one window, started with the\n"
        "station given.\n\n";
    const auto line = [&text](const Option& option, std::string_view help) {
        std::string row = "  --" + std::string(option.Name) + " " + std::string(option.Value);
        // Pads to column 20, where the help starts. A longer row is not cut but gets one space, so
        // name and help stay apart.
        row.resize(std::max<std::size_t>(row.size() + 1, 20), ' ');
        text += row + std::string(help) + "\n";
    };
    for (const Option& option : kOptions) {
        switch (option.Type) {
            case Kind::Moon:
                line(option, "the Earth\u2013Moon distance now, or at DATE (UTC, 1900 to 2100):");
                text += std::string(20, ' ') +
                        "2027-01-05, 2027-01-05T03:00Z or 2027-01-05T03:00:30Z\n";
                break;
            case Kind::Number:
            case Kind::Bandwidth:
                // Drops the leading "takes ", so that the usage and the error messages share one
                // wording of each range.
                line(option, WhatItTakes(option).substr(std::string_view("takes ").size()) +
                                 (option.Field == &Station::Dish ? ", in the dish mode" : ""));
                break;
            case Kind::Flag:
                line(option, "432 MHz as a stack of Yagis (the gain mode)");
                break;
            case Kind::Help:
                line(option, "print this help and exit");
                break;
            case Kind::Version:
                line(option, "print the version and exit");
                break;
        }
    }
    text +=
        "\nEach option sets its control as if moved to the nearest position; the others\n"
        "keep their defaults. The page's address takes the same names:\n"
        "  #moon=2027-01-05T03:00Z&power=1000&dish=3\n"
        "\nKeys in the window, wherever the focus is:\n";
    // A key's purpose, wrapped at a space to fit 80 columns.
    const auto key = [&text](KeyChord chord, std::string_view purpose) {
        std::string row = "  " + KeyName(chord);
        // Unlike the option rows, this would cut a longer row: a key's name has 18 characters at
        // most after the indent.
        row.resize(20, ' ');
        while (row.size() + purpose.size() > 80) {
            // Beside the 20-column margin 60 columns remain, so the last space at or before index
            // 60 is the break. A purpose longer than that must have a space within that reach, or
            // the loop would make no progress.
            const std::size_t cut = purpose.rfind(' ', 80 - row.size());
            text += row + std::string(purpose.substr(0, cut)) + "\n";
            // Removes the space at the break too, so the next line starts with a word.
            purpose.remove_prefix(cut + 1);
            row.assign(20, ' ');
        }
        text += row + std::string(purpose) + "\n";
    };
    key(kReadBudgetKey, "reads the whole budget, band by band, to a screen reader");
    for (const CommandKey& command : kCommandKeys) {
        key(command.Chord, command.Purpose);
    }
    return text;
}

UtcTime SystemClockUtc() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast drops the fraction of a second, since UtcFromUnixSeconds is given whole seconds
    // since 1970.
    return UtcFromUnixSeconds(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace corvatel
