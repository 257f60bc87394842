/*
 * Tells whether two byte strings match, with only A to Z folded to lower case.
 */
#include "ascii_case.hpp"

bool ascii_iequal(std::string_view a, std::string_view b)
{
    // Different lengths never match, so no byte is compared.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i]))
            return false;
    return true;
}
