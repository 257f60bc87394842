#include "sample_reader.hpp"

#include "number_text.hpp"

#include <cmath>
#include <cstdint>

namespace {

// The common form, read in place from the unread text: blanks, then 1 to 15 digits (a whole
// number exact as a double) ended by a blank. Keeps such samples while each one lies complete in
// the text, and stops before the first that does not, or when the store is full.
void read_plain_samples(TextInput& in, SampleStore& store)
{
    constexpr std::size_t longest = 16;  // 15 digits and the blank after them
    const std::string_view text = unread_text(in);
    if (text.size() < longest)
        return;
    // A number starting before `safe` ends within the text: no test of the end is needed.
    const char* const safe = text.data() + text.size() - (longest - 1);
    const char* p = text.data();
    while (!store_full(store)) {
        while (p < safe && is_blank(*p))
            ++p;
        if (p >= safe)
            break;
        const char* q = p;
        std::uint64_t whole = 0;
        while (is_digit(*q) && q - p < 15) {
            whole = whole * 10 + static_cast<std::uint64_t>(*q - '0');
            ++q;
        }
        if (q == p || !is_blank(*q))
            break;
        keep_whole_sample(store, whole);
        p = q;
    }
    mark_read(in, static_cast<std::size_t>(p - text.data()));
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

bool read_samples(TextInput& in, SampleStore& store)
{
    while (!store_full(store)) {
        read_plain_samples(in, store);
        if (store_full(store))
            break;
        double value;
        if (!read_sample(in, value))
            return false;
        keep_sample(store, value);
    }
    return true;
}
