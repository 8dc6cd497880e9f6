#include "lumora/winrt/activation.h"

namespace lumora::winrt {
namespace {

constexpr std::size_t kMaxClassNameLength = 512;

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

} // namespace

bool isValidRuntimeClassName(std::string_view className) {
    if (className.empty() || className.size() > kMaxClassNameLength)
        return false;
    bool partEmpty = true;
    for (char c : className) {
        if (c == '.') {
            if (partEmpty)
                return false;
            partEmpty = true;
        } else if (isNameCharacter(c)) {
            partEmpty = false;
        } else {
            return false;
        }
    }
    return !partEmpty;
}

} // namespace lumora::winrt
