#include "rinvo/settings.h"

#include "c_locale.h"

#include <cstdarg>
#include <cstdio>

namespace Rinvo {
namespace {

constexpr int kBufferSize = 5000;
constexpr const char* kFormatError = "stringf(...): Format error; possibly too many characters.";

// Puts the calling thread in the "C" locale while it lives, so that numbers
// never come out with a decimal comma.
class ScopedCLocale {
public:
    ScopedCLocale() {
        if (const locale_t c = detail::cLocale())
            m_previous = uselocale(c);
    }
    ~ScopedCLocale() {
        if (m_previous)
            uselocale(m_previous);
    }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_previous = static_cast<locale_t>(0);
};

} // namespace

std::string stringf(const char* format, ...) {
    if (!format || !*format)
        return {};

    char buffer[kBufferSize];
    int length;
    {
        ScopedCLocale cLocale;
        va_list args;
        va_start(args, format);
        length = std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
    }
    if (length < 0 || length >= kBufferSize)
        throw kFormatError;
    return std::string(buffer, static_cast<size_t>(length));
}

} // namespace Rinvo
