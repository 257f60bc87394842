#include "sample_reader.hpp"

#include "eight_char_numbers.hpp"
#include "number_text.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The common form, read in place from the unread text straight into the store. Keeps such
// samples while each one lies complete in the text, and stops before the first that does not, or
// when the store is full.
void read_plain_samples(TextInput& in, SampleStore& store)
{
    constexpr std::size_t word = 8;  // the characters read at a time
    const std::string_view text = unread_text(in);
    if (text.size() < word)
        return;
    // A number starting before `safe` ends within the text: no test of the end is needed.
    const char* const safe = text.data() + text.size() - (word - 1);
    if (CompactSample* to = compact_room(store)) {
        const PlainScan scan = scan_plain_numbers(text.data(), safe, to, samples_room(store));
        if (scan.bits <= std::numeric_limits<CompactSample>::max()) {
            compact_kept(store, scan.taken);
            mark_read(in, static_cast<std::size_t>(scan.end - text.data()));
            return;
        }
        // A sample too large for a compact one: the scan is undone and made again as doubles.
    }
    const PlainScan scan =
        scan_plain_numbers(text.data(), safe, wide_room(store), samples_room(store));
    wide_kept(store, scan.taken);
    mark_read(in, static_cast<std::size_t>(scan.end - text.data()));
}

}  // namespace

bool read_sample(TextInput& in, double& value)
{
    const std::string_view text = next_number_text(in);
    const char* const first = text.data();
    const NumberText n = read_number_text(first, first + text.size(), ExponentLetters::e_only);
    if (!n.has_digits || !std::isfinite(n.value))
        return false;
    value = n.value;
    mark_read(in, static_cast<std::size_t>(n.end - first));
    return true;
}

bool read_samples(TextInput& in, SampleStore& store, SampleReader reader)
{
    while (!store_full(store)) {
        if (reader == SampleReader::eight_characters) {
            read_plain_samples(in, store);
            if (store_full(store))
                break;
        }
        double value;
        if (!read_sample(in, value))
            return false;
        keep_sample(store, value);
    }
    return true;
}
