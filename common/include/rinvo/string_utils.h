// Trimming, splitting, case folding and replacing in narrow strings.
//
// Character classes and case mappings are those of the C library's current
// locale, applied byte by byte.
#pragma once

#include <string>
#include <vector>

namespace Rinvo {

// Remove leading / trailing whitespace (as isspace sees it) in place; return the string.
std::string& trimLeft(std::string& text);
std::string& trimRight(std::string& text);
std::string& trim(std::string& text);

// Clear out, then cut text at every character that occurs in delimiters; each
// piece is trimmed and appended unless it is empty.
void splitString(const std::string& text, const std::string& delimiters, std::vector<std::string>& out);
// The same, cutting at blanks.
void splitString(const std::string& text, std::vector<std::string>& out);

std::string toLowerCase(const std::string& text);
std::string toUpperCase(const std::string& text);

// A copy of text with every occurrence of pattern replaced. Scanning resumes
// after each inserted replacement, so a replacement that contains the pattern
// is not replaced again; an empty pattern leaves the text unchanged.
std::string ReplaceAll(std::string text, std::string pattern, std::string replacement);

} // namespace Rinvo
