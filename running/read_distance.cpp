/*
 * Turns the distance argument into miles. A single non-digit character is looked up as the half
 * marathon or the marathon, and any other text is read as a number. Every result not above zero is
 * refused with a message that lives in static storage, so the returned view stays valid.
 */
#include "read_distance.hpp"

#include "ascii_case.hpp"
#include "number_text.hpp"

#include <cstring>

namespace {

constexpr double half_marathon_miles = 13.109375;           // 13 7/64
constexpr double marathon_miles = 26.21875;                 // 26 miles 385 yards
constexpr double miles_per_kilometre = 0.6213688756330196;  // a mile taken as 1.60935 km

constexpr std::string_view unrecognized_message = "Unrecognized distance\n";
constexpr std::string_view not_positive_message = "Distance can't be 0 or negative\n";

// A number of miles, or of kilometres when the last character is k or K.
double numeric_distance(std::string_view text)
{
    double value = text_to_double(text);
    // Only the very last character counts: "8k" becomes 8 × 0.6213688756330196 ≈ 4.971 miles,
    // while "8km" ends in m and reads as 8 miles.
    if (!text.empty() && (text.back() == 'k' || text.back() == 'K'))
        value *= miles_per_kilometre;
    return value;
}

}  // namespace

DistanceResult read_distance(const char* text)
{
    const std::string_view distance_text(text, std::strlen(text));
    double miles = 0.0;
    // A lone digit takes the numeric path, so "5" is 5 miles; only a one-character non-digit is
    // taken as a name.
    if (distance_text.size() == 1 && !is_digit(distance_text[0])) {
        if (ascii_iequal(distance_text, "h"))
            miles = half_marathon_miles;
        else if (ascii_iequal(distance_text, "m"))
            miles = marathon_miles;
        else
            return DistanceResult{0.0, race_unrecognized_distance, unrecognized_message};
    } else {
        miles = numeric_distance(distance_text);
    }
    // The negated comparison refuses 0 and negatives, and a NaN too, since a NaN fails every
    // comparison.
    if (!(miles > 0.0))
        return DistanceResult{miles, race_distance_not_positive, not_positive_message};
    return DistanceResult{miles, race_ok, {}};
}
