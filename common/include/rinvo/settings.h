// INI configuration files: reading, typed access, merging and canonical writing.
//
// Errors of reading and parsing are thrown as std::string holding the message.
// Getters take a `quiet` flag: when it is set, a missing setting makes the getter
// return false and leave its output untouched instead of throwing.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Rinvo {

// printf-style formatting (always in the "C" locale) into at most 4999 characters.
// A null or empty format gives "". Throws the C string
// "stringf(...): Format error; possibly too many characters." when formatting
// fails or the text would be longer.
std::string stringf(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Settings {
public:
    // Key: section, "@@", key name. Value: the setting's values in line order.
    // Parsed values hold every backslash twice; the writer halves the pairs again.
    using Entries = std::map<std::string, std::vector<std::string>>;

    Settings();
    // Remembers the path for messages and reads the file; read errors pass through.
    explicit Settings(const std::wstring& fileName);
    ~Settings();

    // Parse into the map; a key set again replaces its whole value list.
    bool readFile(const std::wstring& fileName);
    bool readString(const char* text);

    // Read into a temporary object and copy every entry in.
    bool mergeFile(const char* fileName);
    bool mergeString(const char* text);
    // As the merges, but only keys present here are copied; the others are
    // reported on standard output and ignored.
    bool updateFromFile(const std::wstring& fileName);
    bool updateFromString(const char* text);

    bool getValues(const char* section, const char* key, int count, std::string* values, bool quiet) const;
    bool getString(const char* section, const char* key, std::string& value, bool quiet) const;
    bool getInt(const char* section, const char* key, int& value, bool quiet) const;
    bool getFloat(const char* section, const char* key, float& value, bool quiet) const;
    bool getDouble(const char* section, const char* key, double& value, bool quiet) const;
    // The first value decoded from UTF-8 (std::range_error when malformed); empty when the read fails.
    bool getWString(const char* section, const char* key, std::wstring& value, bool quiet) const;
    bool getDoubleArray(const char* section, const char* key, int count, double* values, bool quiet) const;
    // Non-empty values only. getList clears the vector first, getInts and getFloats append.
    bool getList(const char* section, const char* key, std::vector<std::string>& values, bool quiet) const;
    bool getInts(const char* section, const char* key, std::vector<int>& values, bool quiet) const;
    bool getFloats(const char* section, const char* key, std::vector<float>& values, bool quiet) const;
    // Overwrites the vector's elements from the first on, never growing it.
    bool getDoubles(const char* section, const char* key, std::vector<double>& values, bool quiet) const;

    // Setters replace the whole value list and never fail.
    bool setValues(const char* section, const char* key, int count, const std::string* values);
    bool setValuef(const char* section, const char* key, const char* value);
    bool setWString(const char* section, const char* key, const std::wstring& value);
    bool setDouble(const char* section, const char* key, double value);
    bool setDoubles(const char* section, const char* key, int count, const double* values);
    bool setFloats(const char* section, const char* key, int count, const float* values);
    bool setStrings(const std::string& section, const std::string& key, const std::vector<std::string>& values);

    bool removeKey(const char* section, const char* key);
    bool removeSection(const char* section);

    // Canonical text: entries in key order, one "[section]" header per section change.
    // writeFile reports a failure on standard output and returns false.
    bool writeFile(const std::wstring& fileName) const;
    std::string toString() const;

private:
    const std::vector<std::string>* find(const char* section, const char* key, bool quiet) const;
    bool firstValue(const char* section, const char* key, std::string& value, bool quiet) const;
    void copyEntries(const Settings& other, bool onlyExisting);

    std::wstring m_fileName;
    Entries m_entries;
};

} // namespace Rinvo
