// Conversions between the three text forms of the video path: narrow UTF-8,
// narrow text in the legacy (ANSI) code page, and wide strings.
//
// wchar_t is 32 bits on this platform: a wide string holds whole code points,
// never UTF-16 units.
#pragma once

#include <string>

namespace Rinvo {

// True if the bytes up to the terminating zero have the byte pattern of UTF-8
// (lead bytes of up to six-byte sequences accepted; values are not checked).
bool isUtf8(const char* text);

// The text unchanged when it is UTF-8, else decoded from the legacy code page
// and re-encoded as UTF-8.
std::string toUtf8(const std::string& text);

// UTF-8 to wide and back, replacing malformed input with U+FFFD.
std::wstring toWide(const std::string& utf8);
std::string toNarrow(const std::wstring& wide);

// Strict UTF-8 to wide and back: malformed input throws std::range_error.
std::wstring utf8ToWide(const std::string& utf8);
std::string wideToUtf8(const std::wstring& wide);

// Through the C library's multibyte conversion of the current C locale; empty on failure.
std::wstring toWideLocale(const std::string& text);
std::string toNarrowLocale(const std::wstring& wide);

// Narrow path text to a wide path: UTF-8 when it is well-formed UTF-8, else the
// legacy code page. Throws std::system_error for text too long to convert.
std::wstring fsNarrowToWide(const std::string& text);

inline std::string toStdString(const std::string& text) {
    return text;
}

// The legacy 8-bit code page of this process: the user's default locale's
// character set when it is an 8-bit one, else Windows-1252.
std::string legacyCodePage();

} // namespace Rinvo
