#include "rinvo/backslash_pairs.h"

namespace Rinvo {

std::string halveBackslashPairs(const std::string& text) {
    std::string halved;
    halved.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        halved += text[i];
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\')
            ++i;
    }
    return halved;
}

} // namespace Rinvo
