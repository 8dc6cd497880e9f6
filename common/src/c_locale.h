// The "C" locale as a locale object, for conversions that must not follow the
// process locale (a decimal comma would corrupt every number in a settings file).
#pragma once

#include <locale.h>

namespace Rinvo::detail {

// Made once; null only if the C library could not make it.
inline locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

} // namespace Rinvo::detail
