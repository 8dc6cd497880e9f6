// Error and warning texts of the settings reader and writer. Built by plain
// concatenation, so that a long name never turns a message into a format error.
#pragma once

#include <string>

namespace Rinvo::detail {

inline std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

inline std::string msgCannotRead(const std::string& path) {
    return "Could not read from settings file " + quoted(path) + ".";
}
inline std::string msgSectionNameFile(const std::string& name, const std::string& path) {
    return "Error reading section name " + quoted(name) + " in settings file " + quoted(path) + ".";
}
inline std::string msgSectionNameString(const std::string& name) {
    return "Error reading section name " + quoted(name) + " in settings string.";
}
inline std::string msgJunkFile() {
    return "Format error in settings file.";
}
inline std::string msgJunkString(int position) {
    return "Format error in settings file, junk after section name. Character position " + std::to_string(position);
}
inline std::string msgNoKeyFile(const std::string& section, const std::string& path) {
    return "Error reading setting in section " + quoted(section) + " of settings file " + quoted(path) + ".";
}
inline std::string msgNoKeyString(const std::string& section) {
    return "Error reading setting in section " + quoted(section) + " of settings string.";
}
inline std::string msgMissingEqual(const std::string& compositeKey) {
    return "Missing equal sign for setting " + quoted(compositeKey) + ".";
}
inline std::string msgEmptyString() {
    return "Setting string must not be empty.";
}
inline std::string msgMissingSetting(const std::string& key, const std::string& section, const std::string& path) {
    return "Could not read setting " + quoted(key) + " (" + quoted(section) + " section) from settings file " +
           quoted(path) + ".";
}
inline std::string msgMissingValue(int number, const std::string& key, const std::string& section,
                                   const std::string& path) {
    return "Could not read setting value " + std::to_string(number) + " for setting " + quoted(key) + " (" +
           quoted(section) + " section) from settings file " + quoted(path) + ".";
}
inline std::string msgNoMemory() {
    return "ERROR: not enough memory to create Rinvo::Settings object.";
}
inline std::string msgIgnoredKey(const std::string& compositeKey) {
    return "\tWARNING: ignore the following section and key (" + compositeKey + ") in the Settings.";
}
inline std::string msgUnwritableSetting(const std::string& compositeKey) {
    return "Setting " + quoted(compositeKey) + " cannot be written so that it reads back the same.";
}
inline std::string msgCannotWrite() {
    return "Could not write to settings file,";
}

} // namespace Rinvo::detail
