// Finds calculator arguments whose printed result tells each last-bit rule of finishcalc and
// pacecalc apart from its plausible alternatives, and prints them as rows for the test tables.
//
// Each rule and each alternative is modelled here in double arithmetic; every candidate's numbers
// are printed with the real format_fixed and the whole result texts are compared. Candidates come
// in tiers, realistic arguments first. An alternative that no candidate tells apart is reported
// with the reason it cannot change any output. Every printed row's expected text is also checked
// against the real run_finishcalc / run_pacecalc. Run by hand; exit status 1 on a mismatch.

#include "finishcalc.hpp"
#include "number_printer.hpp"
#include "pacecalc.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The double the modelled rules multiply by instead of dividing by 60. main prints whether 1.0 /
// 60.0 rounds to it.
constexpr double one_sixtieth = 0.016666666666666666;
// search stops testing an alternative once it holds this many rows. This bounds both its candidate
// count and the pool that pick_rows chooses from.
constexpr std::size_t rows_kept_per_alternative = 4;
// pick_rows keeps taking rows until each alternative that found rows is told apart by this many
// picked rows, or until no remaining pool row helps.
constexpr int rows_wanted_per_alternative = 2;

// both means the alternative is tried in the finishcalc report and again in the pacecalc report.
enum class Tool { finishcalc, pacecalc, both };

// Every model function takes its reference branch for any Alt its switch or if chain does not
// name. An alternative of one rule therefore leaves all other rules on the reference, and any
// difference comes from that one rule.
enum class Alt {
    reference,
    // finishcalc total minutes = (seconds * c + minutes) * miles
    fc_total_seconds_div_60,
    fc_total_distributed,
    fc_total_distributed_swapped,
    fc_total_distributed_other_association,
    fc_total_constant_computed,
    fc_total_constant_from_float,
    fc_total_in_seconds,
    // finishcalc split of the total
    fc_hours_div_60,
    fc_hours_trunc,
    fc_hours_floor,
    fc_fraction_minus_floor,
    fc_fraction_of_total,
    fc_seconds_div_c,
    fc_whole_total_minus_fraction,
    fc_whole_trunc,
    fc_form_hours_positive,
    fc_form_total_below_60,
    fc_form_magnitude_below_60,
    // pacecalc total minutes = seconds * c + hours * 60 + minutes, left to right
    pc_total_seconds_div_60,
    pc_total_hours_minutes_first,
    pc_total_hours_minutes_last,
    pc_total_minutes_seconds_first,
    pc_total_seconds_minutes_first,
    pc_total_hours_then_seconds,
    pc_total_in_seconds,
    pc_total_constant_from_float,
    // pacecalc pace and split
    pc_pace_times_inverse,
    pc_fraction_minus_floor,
    pc_fraction_minus_trunc,
    pc_whole_trunc,
    pc_seconds_div_c,
    // read_distance, seen through both tools
    km_div_160935,
    km_times_inverse_1609344,
    km_div_1609344,
    km_factor_0621371,
    km_factor_06213712,
    km_factor_computed,
    half_13_1,
    half_13_1094,
    marathon_26_2,
    marathon_26_2188,
};

// One variant to tell apart. The tool decides which report tries it, and rule and name are the
// texts printed for it.
struct Alternative {
    Alt id;
    Tool tool;
    const char* rule;
    const char* name;
    const char* same_because;  // why no output can differ, or empty when a row is expected
};

// The order here sets the order of the search entries, of the report lines, of the pool built in
// pick_rows, and therefore which row wins a tie there. reference itself is never listed.
constexpr std::array alternatives = {
    Alternative{Alt::fc_total_seconds_div_60, Tool::finishcalc, "finishcalc total",
                "(seconds / 60 + minutes) * miles", ""},
    Alternative{Alt::fc_total_distributed, Tool::finishcalc, "finishcalc total",
                "seconds * c * miles + minutes * miles", ""},
    Alternative{Alt::fc_total_distributed_swapped, Tool::finishcalc, "finishcalc total",
                "minutes * miles + seconds * c * miles", ""},
    Alternative{Alt::fc_total_distributed_other_association, Tool::finishcalc, "finishcalc total",
                "seconds * (c * miles) + minutes * miles", ""},
    Alternative{Alt::fc_total_constant_computed, Tool::finishcalc, "finishcalc total",
                "constant 1.0 / 60.0", "1.0 / 60.0 rounds to the same double as c"},
    Alternative{Alt::fc_total_constant_from_float, Tool::finishcalc, "finishcalc total",
                "constant 1.0f / 60.0f", ""},
    Alternative{Alt::fc_total_in_seconds, Tool::finishcalc, "finishcalc total",
                "(minutes * 60 + seconds) * c * miles", ""},
    Alternative{Alt::fc_hours_div_60, Tool::finishcalc, "finishcalc split",
                "hours = (total - remainder) / 60", ""},
    Alternative{Alt::fc_hours_trunc, Tool::finishcalc, "finishcalc split",
                "hours = trunc(total / 60)", ""},
    Alternative{Alt::fc_hours_floor, Tool::finishcalc, "finishcalc split",
                "hours = floor(total / 60)", ""},
    Alternative{Alt::fc_fraction_minus_floor, Tool::finishcalc, "finishcalc split",
                "fraction = remainder - floor(remainder)", ""},
    Alternative{Alt::fc_fraction_of_total, Tool::finishcalc, "finishcalc split",
                "fraction = fmod(total, 1.0)",
                "total and remainder differ by the whole number 60k and share their sign; fmod "
                "is exact, so both give the same part after the point"},
    Alternative{Alt::fc_seconds_div_c, Tool::finishcalc, "finishcalc split",
                "seconds = fraction / c", ""},
    Alternative{Alt::fc_whole_total_minus_fraction, Tool::finishcalc, "finishcalc split",
                "total whole minutes = total - fraction", ""},
    Alternative{Alt::fc_whole_trunc, Tool::finishcalc, "finishcalc split",
                "total whole minutes = trunc(total)", ""},
    Alternative{Alt::fc_form_hours_positive, Tool::finishcalc, "finishcalc form",
                "long form only when hours > 0", ""},
    Alternative{Alt::fc_form_total_below_60, Tool::finishcalc, "finishcalc form",
                "short form when total < 60", ""},
    Alternative{Alt::fc_form_magnitude_below_60, Tool::finishcalc, "finishcalc form",
                "short form when |total| < 60",
                "fmod keeps |remainder| below 60, so hours is 0 exactly when |total| < 60"},
    Alternative{Alt::pc_total_seconds_div_60, Tool::pacecalc, "pacecalc total",
                "seconds / 60 + hours * 60 + minutes", ""},
    Alternative{Alt::pc_total_hours_minutes_first, Tool::pacecalc, "pacecalc total",
                "(hours * 60 + minutes) + seconds * c", ""},
    Alternative{Alt::pc_total_hours_minutes_last, Tool::pacecalc, "pacecalc total",
                "seconds * c + (hours * 60 + minutes)", ""},
    Alternative{Alt::pc_total_minutes_seconds_first, Tool::pacecalc, "pacecalc total",
                "hours * 60 + (minutes + seconds * c)", ""},
    Alternative{Alt::pc_total_seconds_minutes_first, Tool::pacecalc, "pacecalc total",
                "(seconds * c + minutes) + hours * 60", ""},
    Alternative{Alt::pc_total_hours_then_seconds, Tool::pacecalc, "pacecalc total",
                "hours * 60 + seconds * c + minutes",
                "its first sum is the reference's first sum with the terms swapped; IEEE "
                "addition is commutative"},
    Alternative{Alt::pc_total_in_seconds, Tool::pacecalc, "pacecalc total",
                "((hours * 60 + minutes) * 60 + seconds) * c", ""},
    Alternative{Alt::pc_total_constant_from_float, Tool::pacecalc, "pacecalc total",
                "constant 1.0f / 60.0f", ""},
    Alternative{Alt::pc_pace_times_inverse, Tool::pacecalc, "pacecalc pace",
                "pace = total * (1 / miles)", ""},
    Alternative{Alt::pc_fraction_minus_floor, Tool::pacecalc, "pacecalc split",
                "fraction = pace - floor(pace)", ""},
    Alternative{Alt::pc_fraction_minus_trunc, Tool::pacecalc, "pacecalc split",
                "fraction = pace - trunc(pace)",
                "fmod(pace, 1.0) is exact and equal in value to pace - trunc(pace), itself "
                "exact; only the sign of a zero fraction differs, and a zero prints unsigned"},
    Alternative{Alt::pc_whole_trunc, Tool::pacecalc, "pacecalc split",
                "whole minutes = trunc(pace)",
                "pace - fmod(pace, 1.0) is exact and equal in value to trunc(pace); only the "
                "sign of a zero differs (-0.5 gives +0 against -0), and a zero prints unsigned"},
    Alternative{Alt::pc_seconds_div_c, Tool::pacecalc, "pacecalc split", "seconds = fraction / c",
                ""},
    Alternative{Alt::km_div_160935, Tool::both, "read_distance", "value / 1.60935", ""},
    Alternative{Alt::km_times_inverse_1609344, Tool::both, "read_distance",
                "value * (1 / 1.609344)", ""},
    Alternative{Alt::km_div_1609344, Tool::both, "read_distance", "value / 1.609344", ""},
    Alternative{Alt::km_factor_0621371, Tool::both, "read_distance", "value * 0.621371", ""},
    Alternative{Alt::km_factor_06213712, Tool::both, "read_distance", "value * 0.6213712", ""},
    Alternative{Alt::km_factor_computed, Tool::both, "read_distance", "value * (1.0 / 1.60935)",
                "1.0 / 1.60935 rounds to the same double 0.6213688756330196"},
    Alternative{Alt::half_13_1, Tool::both, "read_distance", "half marathon 13.1", ""},
    Alternative{Alt::half_13_1094, Tool::both, "read_distance", "half marathon 13.1094", ""},
    Alternative{Alt::marathon_26_2, Tool::both, "read_distance", "marathon 26.2", ""},
    Alternative{Alt::marathon_26_2188, Tool::both, "read_distance", "marathon 26.2188", ""},
};

bool applies_to(const Alternative& alternative, Tool tool)
{
    return alternative.tool == tool || alternative.tool == Tool::both;
}

using Args = std::vector<std::string>;

// The two arguments read once: the distance's number and form, the time's pieces.
struct ParsedArgs {
    char shorthand;  // 'h', 'm' or 0
    // strtod stops at a trailing k, so "21.1k" gives 21.1. The value stays 0 for a shorthand.
    double distance_value;
    // Set by a trailing k or K. model_miles checks the shorthand before this flag.
    bool kilometres;
    // Counts every colon-separated piece, including pieces past the third.
    int piece_count;
    std::array<double, 3> pieces;
};

// args[0] is the distance and args[1] the time, so args must hold at least two words.
ParsedArgs parse_args(const Args& args)
{
    ParsedArgs parsed{0, 0.0, false, 0, {0.0, 0.0, 0.0}};
    const std::string& distance = args[0];
    // Only the one-letter texts h, H, m and M are shorthands. ORing 0x20 makes the ASCII letter
    // lowercase, so H gives h.
    if (distance == "h" || distance == "H" || distance == "m" || distance == "M")
        parsed.shorthand = static_cast<char>(distance[0] | 0x20);
    else
        parsed.distance_value = std::strtod(distance.c_str(), nullptr);
    parsed.kilometres = !distance.empty() && (distance.back() == 'k' || distance.back() == 'K');
    std::string piece;
    // The appended colon closes the last piece. For example, "7:30" gives pieces 7 and 30 with
    // piece_count 2, and a text without colons is one piece. An empty piece reads as 0.
    for (const char ch : args[1] + ":") {
        if (ch != ':') {
            piece += ch;
            continue;
        }
        // Pieces past the third are counted but not stored, so the pace models see a piece count
        // above 3.
        if (parsed.piece_count < 3)
            parsed.pieces[static_cast<std::size_t>(parsed.piece_count)] =
                std::strtod(piece.c_str(), nullptr);
        ++parsed.piece_count;
        piece.clear();
    }
    return parsed;
}

// Miles for the model. A shorthand gives a fixed race length, a kilometre text a converted value,
// and any other text its number. Only the read_distance alternatives change this result.
double model_miles(const ParsedArgs& parsed, Alt alt)
{
    // For h the reference is 13.109375, which half_13_1 and half_13_1094 replace; m works the same
    // way with the marathon values.
    if (parsed.shorthand == 'h')
        return alt == Alt::half_13_1 ? 13.1 : alt == Alt::half_13_1094 ? 13.1094 : 13.109375;
    if (parsed.shorthand == 'm')
        return alt == Alt::marathon_26_2 ? 26.2 : alt == Alt::marathon_26_2188 ? 26.2188 : 26.21875;
    const double value = parsed.distance_value;
    if (!parsed.kilometres)
        return value;
    switch (alt) {
    case Alt::km_div_160935:
        return value / 1.60935;
    case Alt::km_times_inverse_1609344:
        return value * (1.0 / 1.609344);
    case Alt::km_div_1609344:
        return value / 1.609344;
    case Alt::km_factor_0621371:
        return value * 0.621371;
    case Alt::km_factor_06213712:
        return value * 0.6213712;
    case Alt::km_factor_computed:
        return value * (1.0 / 1.60935);
    default:
        // This is the reference factor. main prints whether 1.0 / 1.60935 rounds to it, which is
        // the reason given for km_factor_computed.
        return value * 0.6213688756330196;
    }
}

// The numbers a result line prints, and which form it takes (finishcalc only).
struct Printed {
    // Set by the form rule for finishcalc. Every pacecalc result leaves it false.
    bool long_form;
    std::array<double, 4> numbers;  // finishcalc: hours, minutes, seconds, whole minutes;
                                    // pacecalc: whole minutes, seconds
};

// Compares bit patterns rather than values, so -0.0 and +0.0 count as different and two identical
// NaNs count as equal. search then settles such cases by comparing the printed texts.
bool same_bits(const Printed& a, const Printed& b)
{
    if (a.long_form != b.long_form)
        return false;
    for (std::size_t i = 0; i < a.numbers.size(); ++i)
        if (std::bit_cast<std::uint64_t>(a.numbers[i]) !=
            std::bit_cast<std::uint64_t>(b.numbers[i]))
            return false;
    return true;
}

// Total minutes for a pace of minutes:seconds per mile over the given miles; the default branch is
// the reference. For example, 8:30 over 2 miles gives 30 * c = 0.5, plus 8 = 8.5, times 2 = 17.
double finish_total(double miles, double minutes, double seconds, Alt alt)
{
    const double c = one_sixtieth;
    switch (alt) {
    case Alt::fc_total_seconds_div_60:
        return (seconds / 60.0 + minutes) * miles;
    case Alt::fc_total_distributed:
        return seconds * c * miles + minutes * miles;
    case Alt::fc_total_distributed_swapped:
        return minutes * miles + seconds * c * miles;
    case Alt::fc_total_distributed_other_association:
        return seconds * (c * miles) + minutes * miles;
    case Alt::fc_total_constant_computed:
        return (seconds * (1.0 / 60.0) + minutes) * miles;
    case Alt::fc_total_constant_from_float:
        return (seconds * static_cast<double>(1.0F / 60.0F) + minutes) * miles;
    case Alt::fc_total_in_seconds:
        return (minutes * 60.0 + seconds) * c * miles;
    default:
        return (seconds * c + minutes) * miles;
    }
}

// Splits a finish total the reference way, replacing only the step that alt names. For example,
// total 100.5 gives remainder 40.5 and hours (100.5 - 40.5) * c = 1. It then gives fraction 0.5,
// minutes 40, seconds 30, whole minutes 100 and the long form.
Printed finish_printed(const ParsedArgs& parsed, Alt alt)
{
    const double miles = model_miles(parsed, alt);
    // Two pieces are minutes:seconds. One piece, or three or more, is read as seconds from
    // pieces[0] with no minutes.
    const bool has_minutes = parsed.piece_count == 2;
    const double pace_minutes = has_minutes ? parsed.pieces[0] : 0.0;
    const double pace_seconds = has_minutes ? parsed.pieces[1] : parsed.pieces[0];
    const double total = finish_total(miles, pace_minutes, pace_seconds, alt);

    // fmod keeps the sign of total, so -100.5 gives remainder -40.5 and hours -1, and the whole
    // split stays negative.
    const double remainder = std::fmod(total, 60.0);
    // The reference multiplies the whole-hour part by c. fc_hours_div_60, fc_hours_trunc and
    // fc_hours_floor replace only this value.
    double hours = (total - remainder) * one_sixtieth;
    if (alt == Alt::fc_hours_div_60)
        hours = (total - remainder) / 60.0;
    else if (alt == Alt::fc_hours_trunc)
        hours = std::trunc(total / 60.0);
    else if (alt == Alt::fc_hours_floor)
        hours = std::floor(total / 60.0);
    // fraction keeps the sign of remainder. fc_fraction_minus_floor differs on a negative
    // remainder: -40.5 gives 0.5 there instead of -0.5.
    double fraction = std::fmod(remainder, 1.0);
    if (alt == Alt::fc_fraction_minus_floor)
        fraction = remainder - std::floor(remainder);
    else if (alt == Alt::fc_fraction_of_total)
        fraction = std::fmod(total, 1.0);
    const double minutes = remainder - fraction;
    // Fraction 0.5 gives 30 seconds.
    const double seconds = alt == Alt::fc_seconds_div_c ? fraction / one_sixtieth : fraction * 60.0;
    // Whole minutes add the hours back in, so 1 hour and 40 minutes give 100.
    double whole = hours * 60.0 + minutes;
    if (alt == Alt::fc_whole_total_minus_fraction)
        whole = total - fraction;
    else if (alt == Alt::fc_whole_trunc)
        whole = std::trunc(total);
    // Negative hours also choose the long form. The hours_positive and total_below_60 variants
    // would not choose it for them.
    bool long_form = hours != 0.0;
    if (alt == Alt::fc_form_hours_positive)
        long_form = hours > 0.0;
    else if (alt == Alt::fc_form_total_below_60)
        long_form = !(total < 60.0);
    else if (alt == Alt::fc_form_magnitude_below_60)
        long_form = !(std::fabs(total) < 60.0);
    return Printed{long_form, {hours, minutes, seconds, whole}};
}

// Total minutes of an h:m:s time, added left to right in the reference. The alternatives regroup
// or reorder the terms, or change how seconds become minutes, and each can move the last bit. For
// example, 1:02:30 gives 30 * c = 0.5, plus 60 = 60.5, plus 2 = 62.5.
double pace_total(double hours, double minutes, double seconds, Alt alt)
{
    const double c = one_sixtieth;
    switch (alt) {
    case Alt::pc_total_seconds_div_60:
        return seconds / 60.0 + hours * 60.0 + minutes;
    case Alt::pc_total_hours_minutes_first:
        return (hours * 60.0 + minutes) + seconds * c;
    case Alt::pc_total_hours_minutes_last:
        return seconds * c + (hours * 60.0 + minutes);
    case Alt::pc_total_minutes_seconds_first:
        return hours * 60.0 + (minutes + seconds * c);
    case Alt::pc_total_seconds_minutes_first:
        return (seconds * c + minutes) + hours * 60.0;
    case Alt::pc_total_hours_then_seconds:
        return hours * 60.0 + seconds * c + minutes;
    case Alt::pc_total_in_seconds:
        return ((hours * 60.0 + minutes) * 60.0 + seconds) * c;
    case Alt::pc_total_constant_from_float:
        return seconds * static_cast<double>(1.0F / 60.0F) + hours * 60.0 + minutes;
    default:
        return seconds * c + hours * 60.0 + minutes;
    }
}

// Pieces are read from the right. One piece is seconds, two are minutes and seconds, and three are
// hours, minutes and seconds. Four or more are read as a single piece of seconds.
Printed pace_printed(const ParsedArgs& parsed, Alt alt)
{
    const double miles = model_miles(parsed, alt);
    const std::array<double, 3>& p = parsed.pieces;
    double hours = 0.0;
    double minutes = 0.0;
    double seconds = p[0];
    if (parsed.piece_count == 2) {
        minutes = p[0];
        seconds = p[1];
    } else if (parsed.piece_count == 3) {
        hours = p[0];
        minutes = p[1];
        seconds = p[2];
    }
    const double total = pace_total(hours, minutes, seconds, alt);
    // Minutes per mile; 62.5 minutes over 5 miles gives 12.5.
    const double pace = alt == Alt::pc_pace_times_inverse ? total * (1.0 / miles) : total / miles;
    // fmod keeps the sign, so a negative pace gives a negative fraction and negative seconds.
    double fraction = std::fmod(pace, 1.0);
    if (alt == Alt::pc_fraction_minus_floor)
        fraction = pace - std::floor(pace);
    else if (alt == Alt::pc_fraction_minus_trunc)
        fraction = pace - std::trunc(pace);
    // A pace of 12.5 gives 12 whole minutes, and its fraction 0.5 gives 30 seconds.
    const double whole = alt == Alt::pc_whole_trunc ? std::trunc(pace) : pace - fraction;
    const double pace_seconds =
        alt == Alt::pc_seconds_div_c ? fraction / one_sixtieth : fraction * 60.0;
    // Only the first two numbers are printed. The last two are zero so that same_bits finds them
    // equal.
    return Printed{false, {whole, pace_seconds, 0.0, 0.0}};
}

// Called only with finishcalc or pacecalc. Tool::both never reaches this function.
Printed model_printed(Tool tool, const ParsedArgs& parsed, Alt alt)
{
    return tool == Tool::finishcalc ? finish_printed(parsed, alt) : pace_printed(parsed, alt);
}

// The result part of the line, after "Finish time is " or "Pace is ".
std::string result_text(Tool tool, const Printed& p)
{
    // The seconds sit at index 2 for finishcalc and at index 1 for pacecalc, following Printed's
    // layout.
    const std::string seconds =
        format_fixed(p.numbers[tool == Tool::finishcalc ? 2 : 1], tenths_zero_padded_4);
    if (tool == Tool::pacecalc)
        return format_fixed(p.numbers[0], whole_number) + ":" + seconds;
    // The short form prints numbers[1], the minutes within the hour, then the seconds. A variant
    // that picks this form while hours is nonzero therefore prints a different text.
    if (!p.long_form)
        return format_fixed(p.numbers[1], whole_number) + ":" + seconds;
    // The long form prints hours, then two-digit minutes, then seconds. After ", or " it repeats
    // the time as whole minutes with the same seconds.
    return format_fixed(p.numbers[0], whole_number) + ":" +
           format_fixed(p.numbers[1], whole_zero_padded_2) + ":" + seconds + ", or " +
           format_fixed(p.numbers[3], whole_space_padded_2) + ":" + seconds;
}

// The exact console bytes of a successful run.
std::string console_bytes(Tool tool, const std::string& result)
{
    // Both texts begin with an empty CR LF line and end with CR LF. report compares them byte for
    // byte with the real tool's console.
    if (tool == Tool::finishcalc)
        return "\r\nFinish time is " + result + "\r\n";
    return "\r\nPace is " + result + " per mile\r\n";
}

// What the real tool prints on `args`, through a temporary file as its console.
std::string real_output(Tool tool, const Args& args, int& status)
{
    // Argument 0 is the tool's name, then the args, then a null pointer, as main's argv has.
    std::vector<std::string> texts = {tool == Tool::finishcalc ? "finishcalc" : "pacecalc"};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (std::string& t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    // If no temporary file can be made, the text returned never equals a console text, so report
    // counts it as a mismatch.
    std::FILE* console = std::tmpfile();
    if (console == nullptr)
        return "(no temporary file)";
    const int argc = static_cast<int>(texts.size());
    status = tool == Tool::finishcalc ? run_finishcalc(argc, argv.data(), console)
                                      : run_pacecalc(argc, argv.data(), console);
    std::string bytes;
    // After the run the file position sits at the end of the written bytes, so it is rewound to
    // read them back.
    std::rewind(console);
    for (int ch = std::fgetc(console); ch != EOF; ch = std::fgetc(console))
        bytes += static_cast<char>(ch);
    std::fclose(console);
    return bytes;
}

using CandidateVisitor = std::function<void(const Args&)>;

// A named group of candidates. generate calls the visitor once for each candidate, and search
// prints the name and the count.
struct Tier {
    const char* name;
    std::function<void(const CandidateVisitor&)> generate;
};

// Turns a count of tenths into a decimal text: 25 gives "2.5" and 30 gives "3". Callers pass only
// positive counts.
std::string tenths_text(int tenths)
{
    return std::to_string(tenths / 10) +
           (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "");
}

// Pads values below 10 with a zero: 7 gives "07" and 12 gives "12".
std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Race distances: the shorthands, named race lengths, whole miles, then miles and kilometres
// with one decimal.
std::vector<std::string> realistic_distances()
{
    // These 13 fixed entries come first. main_distances relies on their count.
    std::vector<std::string> d = {"h",       "m",     "5k",  "10k", "15k",  "21.1k", "21.0975k",
                                  "42.195k", "42.2k", "3.1", "6.2", "13.1", "26.2"};
    for (int miles = 1; miles <= 50; ++miles)
        d.push_back(std::to_string(miles));
    for (int km = 1; km <= 50; ++km)
        d.push_back(std::to_string(km) + "k");
    // Multiples of ten are skipped because the whole-number loops already hold them. This leaves
    // 0.1 to 49.9 without the whole values.
    for (int tenths = 1; tenths <= 500; ++tenths)
        if (tenths % 10 != 0)
            d.push_back(tenths_text(tenths));
    for (int tenths = 1; tenths <= 500; ++tenths)
        if (tenths % 10 != 0)
            d.push_back(tenths_text(tenths) + "k");
    return d;
}

// The first `count` realistic distances that are whole miles, shorthands or named races.
std::vector<std::string> main_distances()
{
    std::vector<std::string> d = realistic_distances();
    // Keeps the 13 fixed entries, the 50 whole miles and the 50 whole kilometres, ending where the
    // one-decimal distances start.
    d.resize(13 + 50 + 50);
    return d;
}

// A decimal text of units / 10^decimals, without trailing zeros after the point.
std::string decimal_text(long long units, int decimals)
{
    // Builds the text from the digits of units. For example, 160935 with 5 decimals gives
    // "1.60935", 321870 gives "3.2187" and 5 with 2 decimals gives "0.05". units must not be
    // negative.
    std::string digits = std::to_string(units);
    const auto point = static_cast<std::size_t>(decimals);
    // Pads with leading zeros so that at least one digit stands before the point.
    if (digits.size() <= point)
        digits.insert(0, point + 1 - digits.size(), '0');
    digits.insert(digits.size() - point, 1, '.');
    // Trailing zeros are dropped, and then the point itself if nothing follows it, so 100000 with
    // 5 decimals gives "1".
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.')
        digits.pop_back();
    return digits;
}

// 1 to 50 miles written in kilometres, with a mile of 1.60935 km and of 1.609344 km.
std::vector<std::string> miles_in_kilometres()
{
    std::vector<std::string> d;
    for (long long n = 1; n <= 50; ++n) {
        // Writes n times each mile length exactly. For example, n = 2 gives "3.2187k" and
        // "3.218688k".
        d.push_back(decimal_text(n * 160935, 5) + "k");
        d.push_back(decimal_text(n * 1609344, 6) + "k");
    }
    return d;
}

double approximate_miles(const std::string& distance)
{
    // The time "0" is only a filler so that parse_args gets its second word. The miles use the
    // reference rules.
    return model_miles(parse_args({distance, "0"}), Alt::reference);
}

// Tiers run in this order, and search records the first tier that gives each alternative a row.
// Ordinary race paces are therefore tried before unusual ones.
std::vector<Tier> finish_tiers()
{
    return {
        {"paces m:ss, 3:00 to 15:59, realistic distances",
         [](const CandidateVisitor& visit) {
             for (const std::string& d : realistic_distances())
                 for (int m = 3; m <= 15; ++m)
                     for (int s = 0; s < 60; ++s)
                         visit({d, std::to_string(m) + ":" + two_digits(s)});
         }},
        {"paces m:ss.d, realistic distances",
         [](const CandidateVisitor& visit) {
             // Tenths that make whole seconds are skipped because the first tier covers them. For
             // example, minute 3 with 125 tenths gives "3:12.5".
             for (const std::string& d : realistic_distances())
                 for (int m = 3; m <= 15; ++m)
                     for (int tenths = 0; tenths < 600; ++tenths)
                         if (tenths % 10 != 0)
                             visit({d, std::to_string(m) + ":" + two_digits(tenths / 10) + "." +
                                           std::to_string(tenths % 10)});
         }},
        {"whole miles written in kilometres (n x 1.60935 km, n x 1.609344 km), paces m:ss.d",
         [](const CandidateVisitor& visit) {
             // Whole-second paces are kept in this tier, written without a point.
             for (const std::string& d : miles_in_kilometres())
                 for (int m = 3; m <= 15; ++m)
                     for (int tenths = 0; tenths < 600; ++tenths)
                         visit({d, std::to_string(m) + ":" + two_digits(tenths / 10) +
                                       (tenths % 10 != 0 ? "." + std::to_string(tenths % 10)
                                                         : std::string())});
         }},
        {"negative paces -m:-ss (the sign is not tested), main distances",
         [](const CandidateVisitor& visit) {
             // Both pieces carry the minus sign, so the totals are negative and the signed fmod
             // results and the form rules come into play. Example candidate: "-0:-05".
             for (const std::string& d : main_distances())
                 for (int m = 0; m <= 15; ++m)
                     for (int s = 0; s < 60; ++s)
                         visit({d, "-" + std::to_string(m) + ":-" + two_digits(s)});
         }},
        {"huge distances 1e3 to 1e19 times 1..99, paces m:ss",
         [](const CandidateVisitor& visit) {
             // Distances are written as a number, e and an exponent, such as "5e12", which strtod
             // reads as 5 times 10 to the 12 miles.
             for (int e = 3; e <= 19; ++e)
                 for (int n = 1; n <= 99; ++n)
                     for (int m = 3; m <= 15; ++m)
                         for (int s = 0; s < 60; ++s)
                             visit({std::to_string(n) + "e" + std::to_string(e),
                                    std::to_string(m) + ":" + two_digits(s)});
         }},
    };
}

// Writes m:ss under an hour and h:mm:ss from an hour on, then adds the suffix. For example, 3750
// gives "1:02:30" and 150 gives "2:30".
std::string clock_text(int total_seconds, const std::string& seconds_suffix)
{
    const int h = total_seconds / 3600;
    const int m = total_seconds / 60 % 60;
    const int s = total_seconds % 60;
    if (h == 0)
        return std::to_string(m) + ":" + two_digits(s) + seconds_suffix;
    return std::to_string(h) + ":" + two_digits(m) + ":" + two_digits(s) + seconds_suffix;
}

// Total times for a pace of 4 to 12 minutes a mile over `distance`, in whole seconds.
void visit_realistic_times(const std::string& distance, const std::string& seconds_suffix,
                           const CandidateVisitor& visit)
{
    // Uses the reference miles, so kilometre texts are also measured in miles. For example, 10
    // miles gives times from 2400 to 7200 seconds.
    const double miles = approximate_miles(distance);
    // 240 and 720 seconds a mile are 4 and 12 minutes. The int conversion drops any part of a
    // second.
    const int first = static_cast<int>(miles * 240.0);
    const int last = static_cast<int>(miles * 720.0);
    // Times never start below 60 seconds, so a distance of 0.1 runs from 60 to 72.
    for (int t = std::max(first, 60); t <= last; ++t)
        visit({distance, clock_text(t, seconds_suffix)});
}

std::vector<Tier> pace_tiers()
{
    return {
        {"times h:mm:ss / m:ss, 4 to 12 min a mile, whole miles and named races",
         [](const CandidateVisitor& visit) {
             for (const std::string& d : main_distances())
                 visit_realistic_times(d, "", visit);
         }},
        {"times h:mm:ss / m:ss, 4 to 12 min a mile, distances with one decimal",
         [](const CandidateVisitor& visit) {
             const std::vector<std::string> all = realistic_distances();
             // Starting after the main distances leaves the one-decimal part of
             // realistic_distances.
             for (std::size_t i = main_distances().size(); i < all.size(); ++i)
                 visit_realistic_times(all[i], "", visit);
         }},
        {"times with tenths of a second, whole miles and named races",
         [](const CandidateVisitor& visit) {
             // The suffixes .1 to .9 add tenths of a second to every whole-second time.
             for (const std::string& d : main_distances())
                 for (int tenth = 1; tenth <= 9; ++tenth)
                     visit_realistic_times(d, "." + std::to_string(tenth), visit);
         }},
        {"negative times -m:-ss, main distances",
         [](const CandidateVisitor& visit) {
             // Minutes run up to 99 here, against 15 in the negative finishcalc tier.
             for (const std::string& d : main_distances())
                 for (int m = 0; m <= 99; ++m)
                     for (int s = 0; s < 60; ++s)
                         visit({d, "-" + std::to_string(m) + ":-" + two_digits(s)});
         }},
    };
}

struct AlternativeSearch {
    Alternative alternative;
    // Candidates tried before the row list filled up.
    long long candidates;
    // Candidates whose modelled numbers differed in bits, whether or not the printed text also
    // differed.
    long long numbers_differ;
    long long found_in_tier;  // tier index of the first row, -1 when none
    // At most rows_kept_per_alternative rows, in the order they were found.
    std::vector<Args> rows;
};

// Writes args as a brace list of string literals, such as {"h", "1:30:00"}.
std::string quoted_args(const Args& args)
{
    std::string text = "{";
    for (std::size_t i = 0; i < args.size(); ++i)
        text += (i == 0 ? "\"" : ", \"") + args[i] + "\"";
    return text + "}";
}

// Scans the tiers, keeping the first rows that tell each alternative apart.
std::vector<AlternativeSearch> search(Tool tool, const std::vector<Tier>& tiers)
{
    // One entry for each alternative that applies to the tool, in the order of alternatives.
    std::vector<AlternativeSearch> searches;
    for (const Alternative& a : alternatives)
        if (applies_to(a, tool))
            searches.push_back(AlternativeSearch{a, 0, 0, -1, {}});
    for (std::size_t tier = 0; tier < tiers.size(); ++tier) {
        long long tier_candidates = 0;
        tiers[tier].generate([&](const Args& args) {
            ++tier_candidates;
            const ParsedArgs parsed = parse_args(args);
            // The reference is modelled once per candidate. Its text is formatted only when some
            // alternative first differs from it in bits.
            const Printed reference = model_printed(tool, parsed, Alt::reference);
            std::string reference_text;
            for (AlternativeSearch& s : searches) {
                // An alternative that already has its rows is skipped, so its candidate count
                // stops growing.
                if (s.rows.size() >= rows_kept_per_alternative)
                    continue;
                ++s.candidates;
                const Printed other = model_printed(tool, parsed, s.alternative.id);
                // Equal bits print the same text, so no formatting is needed.
                if (same_bits(reference, other))
                    continue;
                ++s.numbers_differ;
                if (reference_text.empty())
                    reference_text = result_text(tool, reference);
                // Different bits can still print the same text, for example when rounding hides
                // the last bit or a zero differs only in sign. Only a different text makes a row.
                if (result_text(tool, other) == reference_text)
                    continue;
                if (s.rows.empty())
                    s.found_in_tier = static_cast<long long>(tier);
                s.rows.push_back(args);
            }
        });
        // Every tier runs to its end, even after all alternatives have their rows. The tier number
        // is printed counting from one.
        std::printf("//   tier %zu: %s: %lld candidates\n", tier + 1, tiers[tier].name,
                    tier_candidates);
    }
    return searches;
}

// The alternatives (with what each prints instead) that a row tells apart.
std::vector<std::pair<const Alternative*, std::string>> told_apart(Tool tool, const Args& args)
{
    // Unlike search, this compares texts for every applicable alternative. A row therefore counts
    // for every alternative it separates, not only the one it was found for.
    std::vector<std::pair<const Alternative*, std::string>> result;
    const ParsedArgs parsed = parse_args(args);
    const std::string reference = result_text(tool, model_printed(tool, parsed, Alt::reference));
    for (const Alternative& a : alternatives) {
        if (!applies_to(a, tool))
            continue;
        const std::string other = result_text(tool, model_printed(tool, parsed, a.id));
        if (other != reference)
            result.emplace_back(&a, other);
    }
    return result;
}

// Picks rows greedily until every alternative that has rows is told apart by enough of them.
std::vector<Args> pick_rows(Tool tool, const std::vector<AlternativeSearch>& searches)
{
    // The pool holds every kept row once, in the order of the searches.
    std::vector<Args> pool;
    for (const AlternativeSearch& s : searches)
        for (const Args& row : s.rows)
            if (std::find(pool.begin(), pool.end(), row) == pool.end())
                pool.push_back(row);
    // pool_pins[r] lists the alternatives that pool row r tells apart.
    std::vector<std::vector<Alt>> pool_pins;
    for (const Args& row : pool) {
        std::vector<Alt> pins;
        for (const auto& [alternative, text] : told_apart(tool, row))
            pins.push_back(alternative->id);
        pool_pins.push_back(pins);
    }
    std::vector<int> need;
    need.reserve(searches.size());
    for (const AlternativeSearch& s : searches)
        need.push_back(s.rows.empty() ? 0 : rows_wanted_per_alternative);
    std::vector<Args> picked;
    std::vector<bool> taken(pool.size(), false);
    for (;;) {
        std::size_t best = pool.size();
        // best_gain starts at 0 and the test is strict. A picked row must therefore help some
        // alternative still in need, and the earliest of equally helpful rows wins.
        int best_gain = 0;
        for (std::size_t r = 0; r < pool.size(); ++r) {
            if (taken[r])
                continue;
            int gain = 0;
            for (std::size_t i = 0; i < searches.size(); ++i)
                if (need[i] > 0 && std::count(pool_pins[r].begin(), pool_pins[r].end(),
                                              searches[i].alternative.id) > 0)
                    ++gain;
            if (gain > best_gain) {
                best_gain = gain;
                best = r;
            }
        }
        // No remaining row helps: every need is met, or nothing left in the pool can meet it.
        if (best == pool.size())
            break;
        taken[best] = true;
        picked.push_back(pool[best]);
        // Each alternative the picked row tells apart needs one row fewer, never below zero. For
        // example, a row separating A and B with needs 2 and 0 leaves needs 1 and 0.
        for (std::size_t i = 0; i < searches.size(); ++i)
            if (std::count(pool_pins[best].begin(), pool_pins[best].end(),
                           searches[i].alternative.id) > 0)
                need[i] = std::max(need[i] - 1, 0);
    }
    return picked;
}

// Prints the search figures and the picked rows; returns the number of model/tool mismatches.
int report(Tool tool, const std::vector<Tier>& tiers)
{
    const char* const tool_name = tool == Tool::finishcalc ? "finishcalc" : "pacecalc";
    std::printf("// ===== %s\n// candidates, in tiers:\n", tool_name);
    // search prints the tier lines during this call, under the header just printed.
    const std::vector<AlternativeSearch> searches = search(tool, tiers);
    std::printf("// per alternative: candidates scanned (until %zu rows), numbers differing, rows "
                "kept, first tier with a row\n",
                rows_kept_per_alternative);
    for (const AlternativeSearch& s : searches) {
        std::printf("//   [%s] %s: %lld scanned, %lld differ in numbers, %zu rows",
                    s.alternative.rule, s.alternative.name, s.candidates, s.numbers_differ,
                    s.rows.size());
        // found_in_tier counts from 0 and is printed counting from one.
        if (s.found_in_tier >= 0)
            std::printf(", first in tier %lld\n", s.found_in_tier + 1);
        else if (s.alternative.same_because[0] != '\0')
            std::printf("\n//       NO ROW: equivalent, %s\n", s.alternative.same_because);
        else
            std::printf("\n//       NO ROW FOUND, and no reason known why it cannot differ\n");
    }
    int mismatches = 0;
    std::printf("// rows:\n");
    for (const Args& row : pick_rows(tool, searches)) {
        // The expected bytes come from the reference model. Comparing them with the real tool
        // checks that the model's reference rules match the tool.
        const std::string expected = console_bytes(
            tool, result_text(tool, model_printed(tool, parse_args(row), Alt::reference)));
        // The status stays -1 when no temporary file could be made, which also counts as a
        // mismatch.
        int status = -1;
        if (real_output(tool, row, status) != expected || status != 0) {
            ++mismatches;
            std::printf("// MISMATCH: the real %s prints otherwise on this row\n", tool_name);
        }
        std::string comment = "// tells apart:";
        std::string separator = " ";
        for (const auto& [alternative, text] : told_apart(tool, row)) {
            comment.append(separator)
                .append(alternative->name)
                .append(" (")
                .append(text)
                .append(")");
            separator = "; ";
        }
        // CR and LF become \r and \n escapes, so the printed text can be pasted as a C++ string
        // literal.
        std::string escaped;
        for (const char ch : expected)
            escaped += ch == '\r'   ? std::string("\\r")
                       : ch == '\n' ? std::string("\\n")
                                    : std::string(1, ch);
        // Each row is printed as a comment listing what it tells apart, then a ToolCase
        // initializer of arguments, status 0 and the expected bytes.
        std::printf("%s\n{%s, 0, \"%s\"},\n", comment.c_str(), quoted_args(row).c_str(),
                    escaped.c_str());
    }
    return mismatches;
}

}  // namespace

int main()
{
    // Prints whether the two rounding claims behind the same_because reasons hold for this
    // machine's doubles.
    std::printf("// c = 0.016666666666666666; 1.0 / 60.0 %s c\n",
                1.0 / 60.0 == one_sixtieth ? "==" : "!=");
    std::printf("// 1.0 / 1.60935 %s 0.6213688756330196\n",
                1.0 / 1.60935 == 0.6213688756330196 ? "==" : "!=");
    const int mismatches =
        report(Tool::finishcalc, finish_tiers()) + report(Tool::pacecalc, pace_tiers());
    std::printf("// %d mismatches between the model and the real tools\n", mismatches);
    // Only mismatches set status 1. Alternatives with no row are reported but do not change the
    // status.
    return mismatches == 0 ? 0 : 1;
}
