/*
 * Converts text between UTF-8, wide strings, the user's legacy 8-bit code page and the process
 * locale. The UTF-8 conversions share one decoder and one encoder and differ in what they do with
 * bad input: toWide and toNarrow put U+FFFD in its place, utf8ToWide and wideToUtf8 throw
 * std::range_error. toUtf8 and fsNarrowToWide take text of unknown encoding: they test it with
 * isUtf8 first and fall back to decodeLegacy. The code counts on a wchar_t that holds a whole code
 * point, so no surrogate pairs are formed.
 */
#include "rinvo/text_convert.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace Rinvo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte opens (the classic six-byte scheme), 0 for a
// byte that cannot lead.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    if (lead < 0xFC)
        return 5;
    if (lead < 0xFE)
        return 6;
    return 0;
}

// Both callers compare with ok alone, so malformed and truncated are handled alike.
enum class DecodeStatus { ok, malformed, truncated };

// Decodes one sequence starting at text[pos]; advances pos past what was consumed.
DecodeStatus decodeOne(const std::string& text, size_t& pos, char32_t& out) {
    // The caller guarantees pos < text.size(). Each path moves pos on by at least one byte, which
    // is what ends the callers' loops.
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int length = sequenceLength(lead);
    if (length == 0) {
        ++pos;
        return DecodeStatus::malformed;
    }
    if (length == 1) {
        out = lead;
        ++pos;
        return DecodeStatus::ok;
    }
    // Keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for four. 0xC3
    // 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t value = lead & (0x7F >> length);
    size_t next = pos + 1;
    for (int i = 1; i < length; ++i, ++next) {
        if (next >= text.size()) {
            pos = next;
            return DecodeStatus::truncated;
        }
        const auto byte = static_cast<unsigned char>(text[next]);
        if (!isContinuation(byte)) {
            // The byte that broke the sequence is not consumed, as it may start the next one: 0xC3
            // followed by 'A' costs one replacement in toWide and the 'A' survives.
            pos = next;
            return DecodeStatus::malformed;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    // Advanced before the range check, so a sequence above U+10FFFF counts as one error, not as
    // one per byte.
    pos = next;
    if (value > kMaxCodePoint)
        return DecodeStatus::malformed;
    out = value;
    return DecodeStatus::ok;
}

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Expects c <= 0x10FFFF, which both callers check first. 0xE9 takes the two-byte branch: 0xC0 | 3
// = 0xC3 and 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes 8-bit text from the legacy code page; Latin-1 as the last resort, which
// maps every byte, so no text is lost.
std::wstring decodeLegacy(const std::string& text) {
    if (text.empty())
        return {};
    const std::string codePage = legacyCodePage();
    iconv_t cd = iconv_open("WCHAR_T", codePage.c_str());
    if (cd != reinterpret_cast<iconv_t>(-1)) {
        // An 8-bit page gives at most one wide character per byte. If the buffer ever proved too
        // small, iconv would return an error and the Latin-1 loop would take over.
        std::vector<wchar_t> buffer(text.size() + 1);
        std::string input = text;
        char* in = input.data();
        size_t inLeft = input.size();
        char* out = reinterpret_cast<char*>(buffer.data());
        size_t outLeft = buffer.size() * sizeof(wchar_t);
        const size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        iconv_close(cd);
        if (result != static_cast<size_t>(-1) && inLeft == 0)
            return std::wstring(buffer.data(), (buffer.size() * sizeof(wchar_t) - outLeft) / sizeof(wchar_t));
    }
    std::wstring latin1;
    latin1.reserve(text.size());
    // The unsigned loop variable keeps 0xE9 at 0x00E9 instead of a negative value.
    for (unsigned char byte : text)
        latin1 += static_cast<wchar_t>(byte);
    return latin1;
}

bool isUtf8CodeSet(const char* codeSet) {
    return strcasecmp(codeSet, "UTF-8") == 0 || strcasecmp(codeSet, "UTF8") == 0;
}

} // namespace

// Checks the pattern of lead and continuation bytes up to the terminator, not the decoded value.
// Null, empty and pure ASCII text pass; "caf\xE9" fails because 0xE9 still expects two bytes at
// the end.
bool isUtf8(const char* text) {
    if (text == nullptr)
        return true;
    int expected = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const unsigned char byte = *p;
        if (expected > 0) {
            if (!isContinuation(byte))
                return false;
            --expected;
            continue;
        }
        if (byte < 0x80)
            continue;
        if (byte < 0xC0)
            return false;
        if (byte < 0xE0)
            expected = 1;
        else if (byte < 0xF0)
            expected = 2;
        else if (byte < 0xF8)
            expected = 3;
        else if (byte < 0xFC || byte >= 0xFE)
            expected = 4;
        else
            expected = 5;
    }
    return expected == 0;
}

std::string legacyCodePage() {
    // Read the user's default locale without changing the process's own.
    locale_t userLocale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    std::string codeSet;
    if (userLocale != static_cast<locale_t>(0)) {
        // Copied into the std::string before freelocale, since the returned pointer belongs to the
        // locale object.
        codeSet = nl_langinfo_l(CODESET, userLocale);
        freelocale(userLocale);
    }
    // A UTF-8 or plain ASCII locale has no 8-bit code page of its own.
    if (codeSet.empty() || isUtf8CodeSet(codeSet.c_str()) || codeSet == "ANSI_X3.4-1968" || codeSet == "ASCII")
        return "WINDOWS-1252";
    return codeSet;
}

std::string toUtf8(const std::string& text) {
    if (isUtf8(text.c_str()))
        return text;
    return wideToUtf8(decodeLegacy(text));
}

// Accepts malformed input: each bad sequence and each encoded surrogate becomes one U+FFFD.
std::wstring toWide(const std::string& utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        if (decodeOne(utf8, pos, c) == DecodeStatus::ok && !isSurrogate(c))
            out += static_cast<wchar_t>(c);
        else
            out += static_cast<wchar_t>(kReplacement);
    }
    return out;
}

std::string toNarrow(const std::wstring& wide) {
    std::string out;
    out.reserve(wide.size());
    for (wchar_t w : wide) {
        const auto c = static_cast<char32_t>(w);
        appendUtf8(out, (c > kMaxCodePoint || isSurrogate(c)) ? kReplacement : c);
    }
    return out;
}

// Strict counterpart of toWide. Surrogate values pass through here and in wideToUtf8, so the two
// stay inverse for them.
std::wstring utf8ToWide(const std::string& utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        if (decodeOne(utf8, pos, c) != DecodeStatus::ok)
            throw std::range_error("utf8ToWide: malformed UTF-8 text");
        out += static_cast<wchar_t>(c);
    }
    return out;
}

std::string wideToUtf8(const std::wstring& wide) {
    std::string out;
    out.reserve(wide.size());
    for (wchar_t w : wide) {
        const auto c = static_cast<char32_t>(w);
        if (c > kMaxCodePoint)
            throw std::range_error("wideToUtf8: value beyond the Unicode range");
        appendUtf8(out, c);
    }
    return out;
}

// Uses the locale in force for C library calls; text it cannot convert gives an empty string. The
// first call counts, the second fills, and both start from a fresh state.
std::wstring toWideLocale(const std::string& text) {
    std::mbstate_t state{};
    const char* src = text.c_str();
    const size_t length = std::mbsrtowcs(nullptr, &src, 0, &state);
    if (length == static_cast<size_t>(-1))
        return {};
    std::wstring out(length, L'\0');
    src = text.c_str();
    state = std::mbstate_t{};
    std::mbsrtowcs(out.data(), &src, length, &state);
    return out;
}

std::string toNarrowLocale(const std::wstring& wide) {
    std::mbstate_t state{};
    const wchar_t* src = wide.c_str();
    const size_t length = std::wcsrtombs(nullptr, &src, 0, &state);
    if (length == static_cast<size_t>(-1))
        return {};
    std::string out(length, '\0');
    src = wide.c_str();
    state = std::mbstate_t{};
    std::wcsrtombs(out.data(), &src, length, &state);
    return out;
}

std::wstring fsNarrowToWide(const std::string& text) {
    if (text.size() > static_cast<size_t>(INT_MAX))
        throw std::system_error(std::make_error_code(std::errc::value_too_large), "fsNarrowToWide");
    if (isUtf8(text.c_str())) {
        // The byte pattern can pass while the value is out of range (five- and
        // six-byte forms); such text is legacy text after all.
        try {
            return utf8ToWide(text);
        } catch (const std::range_error&) {
        }
    }
    // Reached when the pattern test fails as well as when the decoder rejects the value.
    return decodeLegacy(text);
}

} // namespace Rinvo
