/*
 * Turns an integer list into comma-framed text and back; an empty list becomes "," and parses to
 * an empty list again.
 */
#include "lutransforms/support/int_list.h"

#include "rinvo/string_utils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace tqlu::qlm {

namespace {
// strtol's reading: leading blanks and a sign allowed, trailing characters ignored.
bool tryParseInt(const std::string& text, int32_t& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    // No digits leave end at begin, as with an empty piece. Where long has 64 bits, 3000000000
    // raises no ERANGE and is caught by the comparison.
    if (end == begin || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}
} // namespace

std::string joinIntList(const std::vector<int32_t>& list) {
    std::ostringstream out;
    out << ",";
    for (const int32_t value : list)
        out << value << ",";
    return out.str();
}

std::vector<int32_t> parseIntList(const std::string& text) {
    std::vector<std::string> pieces;
    Rinvo::splitString(text, ",", pieces);
    std::vector<int32_t> list;
    for (const std::string& piece : pieces) {
        int32_t value = 0;
        if (tryParseInt(piece, value))
            list.push_back(value);
    }
    return list;
}

} // namespace tqlu::qlm
