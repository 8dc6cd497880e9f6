#include "path_text.h"

#include "rinvo/text_convert.h"

std::string PathToUtf8(const std::filesystem::path& path) {
    return Rinvo::wideToUtf8(Rinvo::fsNarrowToWide(path.generic_string()));
}

// File names are bytes here: the wide form is only the check that the text is UTF-8.
std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::path(Rinvo::wideToUtf8(Rinvo::utf8ToWide(text)));
}

std::wstring PathToWide(const std::filesystem::path& path) {
    return Rinvo::fsNarrowToWide(path.native());
}
