#include "rinvo/settings.h"

#include "c_locale.h"
#include "rinvo/backslash_pairs.h"
#include "rinvo/text_convert.h"
#include "settings_forms.h"
#include "settings_messages.h"
#include "settings_parser.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <locale>
#include <memory>
#include <new>
#include <sstream>
#include <string_view>
#include <tuple>

namespace Rinvo {

using detail::compositeKey;

namespace {

std::string_view orEmpty(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// atoi, but independent of the process locale and clamped instead of overflowing.
int toInt(const std::string& text) {
    const locale_t c = detail::cLocale();
    const long long value = c ? strtoll_l(text.c_str(), nullptr, 10, c) : std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// atof, independent of the process locale.
double toDouble(const std::string& text) {
    const locale_t c = detail::cLocale();
    return c ? strtod_l(text.c_str(), nullptr, c) : std::strtod(text.c_str(), nullptr);
}

// Six significant digits, the shorter of fixed and scientific; a whole number has no decimal point ("1").
std::string formatNumber(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// File names are bytes here, UTF-8 by convention. (A path built straight from the
// wide string cannot hold anything beyond ASCII: libstdc++ throws on it.)
std::filesystem::path nativePath(const std::string& utf8Name) {
    return std::filesystem::path(utf8Name);
}

std::string readWholeFile(const std::string& narrowName) {
    std::ifstream in{nativePath(narrowName)};
    if (!in)
        throw detail::msgCannotRead(narrowName);
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<size_t>(in.gcount()));
    if (in.bad()) // a directory, or an I/O error part-way
        throw detail::msgCannotRead(narrowName);
    return text;
}

std::unique_ptr<Settings> makeTemporary() {
    std::unique_ptr<Settings> settings(new (std::nothrow) Settings());
    if (!settings)
        throw detail::msgNoMemory();
    return settings;
}

} // namespace

Settings::Settings() = default;

Settings::Settings(const std::wstring& fileName) : m_fileName(fileName) {
    readFile(fileName);
}

Settings::~Settings() = default;

bool Settings::readFile(const std::wstring& fileName) {
    detail::SettingsSource source;
    source.isFile = true;
    source.path = toNarrow(fileName);
    const std::string text = readWholeFile(source.path);
    detail::parseSettings(text, source, m_entries);
    return true;
}

bool Settings::readString(const char* text) {
    if (!text || !*text)
        throw detail::msgEmptyString();
    detail::parseSettings(text, detail::SettingsSource{}, m_entries);
    return true;
}

void Settings::copyEntries(const Settings& other, bool onlyExisting) {
    for (const auto& [key, values] : other.m_entries) {
        if (!onlyExisting) {
            m_entries[key] = values;
            continue;
        }
        const auto it = m_entries.find(key);
        if (it == m_entries.end()) {
            std::cout << detail::msgIgnoredKey(key);
            continue;
        }
        it->second = values;
    }
}

bool Settings::mergeFile(const char* fileName) {
    const auto other = makeTemporary();
    other->readFile(fsNarrowToWide(std::string(orEmpty(fileName))));
    copyEntries(*other, false);
    return true;
}

bool Settings::mergeString(const char* text) {
    const auto other = makeTemporary();
    other->readString(text);
    copyEntries(*other, false);
    return true;
}

bool Settings::updateFromFile(const std::wstring& fileName) {
    const auto other = makeTemporary();
    other->readFile(fileName);
    copyEntries(*other, true);
    return true;
}

bool Settings::updateFromString(const char* text) {
    const auto other = makeTemporary();
    other->readString(text);
    copyEntries(*other, true);
    return true;
}

const std::vector<std::string>* Settings::find(const char* section, const char* key, bool quiet) const {
    const auto it = m_entries.find(compositeKey(orEmpty(section), orEmpty(key)));
    if (it != m_entries.end())
        return &it->second;
    if (!quiet)
        throw detail::msgMissingSetting(std::string(orEmpty(key)), std::string(orEmpty(section)), toNarrow(m_fileName));
    return nullptr;
}

namespace {

// The read error for value `index` (0-based) missing from a list.
bool missingValue(size_t index, const char* section, const char* key, const std::wstring& fileName, bool quiet) {
    if (quiet)
        return false;
    const int number = index >= static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(index + 1);
    throw detail::msgMissingValue(number, std::string(orEmpty(key)), std::string(orEmpty(section)), toNarrow(fileName));
}

} // namespace

bool Settings::firstValue(const char* section, const char* key, std::string& value, bool quiet) const {
    const auto* list = find(section, key, quiet);
    if (!list)
        return false;
    if (list->empty())
        return missingValue(0, section, key, m_fileName, quiet);
    value = list->front();
    return true;
}

bool Settings::getValues(const char* section, const char* key, int count, std::string* values, bool quiet) const {
    const auto* list = find(section, key, quiet);
    if (!list)
        return false;
    for (int i = 0; i < count; ++i) {
        if (static_cast<size_t>(i) >= list->size())
            return missingValue(i, section, key, m_fileName, quiet);
        values[i] = (*list)[i];
    }
    return true;
}

bool Settings::getString(const char* section, const char* key, std::string& value, bool quiet) const {
    return firstValue(section, key, value, quiet);
}

bool Settings::getInt(const char* section, const char* key, int& value, bool quiet) const {
    std::string text;
    if (!firstValue(section, key, text, quiet))
        return false;
    value = toInt(text);
    return true;
}

bool Settings::getFloat(const char* section, const char* key, float& value, bool quiet) const {
    std::string text;
    if (!firstValue(section, key, text, quiet))
        return false;
    value = static_cast<float>(toDouble(text));
    return true;
}

bool Settings::getDouble(const char* section, const char* key, double& value, bool quiet) const {
    std::string text;
    if (!firstValue(section, key, text, quiet))
        return false;
    value = toDouble(text);
    return true;
}

bool Settings::getWString(const char* section, const char* key, std::wstring& value, bool quiet) const {
    value.clear();
    std::string text;
    if (!firstValue(section, key, text, quiet))
        return false;
    value = utf8ToWide(text);
    return true;
}

bool Settings::getDoubleArray(const char* section, const char* key, int count, double* values, bool quiet) const {
    const auto* list = find(section, key, quiet);
    if (!list)
        return false;
    for (int i = 0; i < count; ++i) {
        if (static_cast<size_t>(i) >= list->size())
            return missingValue(i, section, key, m_fileName, quiet);
        values[i] = toDouble((*list)[i]);
    }
    return true;
}

bool Settings::getList(const char* section, const char* key, std::vector<std::string>& values, bool quiet) const {
    const auto* list = find(section, key, quiet);
    if (!list)
        return false;
    values.clear();
    std::copy_if(list->begin(), list->end(), std::back_inserter(values), [](const auto& v) { return !v.empty(); });
    return true;
}

bool Settings::getInts(const char* section, const char* key, std::vector<int>& values, bool quiet) const {
    const auto* list = find(section, key, quiet);
    if (!list)
        return false;
    for (const auto& text : *list)
        if (!text.empty())
            values.push_back(toInt(text));
    return true;
}

bool Settings::getFloats(const char* section, const char* key, std::vector<float>& values, bool quiet) const {
    const auto* list = find(section, key, quiet);
    if (!list)
        return false;
    for (const auto& text : *list)
        if (!text.empty())
            values.push_back(static_cast<float>(toDouble(text)));
    return true;
}

bool Settings::getDoubles(const char* section, const char* key, std::vector<double>& values, bool quiet) const {
    const auto* list = find(section, key, quiet);
    if (!list)
        return false;
    size_t next = 0;
    for (const auto& text : *list) {
        if (next == values.size())
            break;
        if (!text.empty())
            values[next++] = toDouble(text);
    }
    return true;
}

bool Settings::setValues(const char* section, const char* key, int count, const std::string* values) {
    auto& list = m_entries[compositeKey(orEmpty(section), orEmpty(key))];
    list.clear();
    if (values && count > 0)
        list.assign(values, values + count);
    return true;
}

bool Settings::setValuef(const char* section, const char* key, const char* value) {
    m_entries[compositeKey(orEmpty(section), orEmpty(key))] = {std::string(orEmpty(value))};
    return true;
}

bool Settings::setWString(const char* section, const char* key, const std::wstring& value) {
    std::string utf8 = wideToUtf8(value);
    m_entries[compositeKey(orEmpty(section), orEmpty(key))] = {std::move(utf8)};
    return true;
}

bool Settings::setDouble(const char* section, const char* key, double value) {
    m_entries[compositeKey(orEmpty(section), orEmpty(key))] = {formatNumber(value)};
    return true;
}

bool Settings::setDoubles(const char* section, const char* key, int count, const double* values) {
    auto& list = m_entries[compositeKey(orEmpty(section), orEmpty(key))];
    list.clear();
    for (int i = 0; values && i < count; ++i)
        list.push_back(formatNumber(values[i]));
    return true;
}

bool Settings::setFloats(const char* section, const char* key, int count, const float* values) {
    auto& list = m_entries[compositeKey(orEmpty(section), orEmpty(key))];
    list.clear();
    for (int i = 0; values && i < count; ++i)
        list.push_back(formatNumber(values[i]));
    return true;
}

bool Settings::setStrings(const std::string& section, const std::string& key, const std::vector<std::string>& values) {
    m_entries[compositeKey(section, key)] = values;
    return true;
}

bool Settings::removeKey(const char* section, const char* key) {
    m_entries.erase(compositeKey(orEmpty(section), orEmpty(key)));
    return true;
}

bool Settings::removeSection(const char* section) {
    // Only the named section: "A" must not take the entries of "BA" with it.
    const std::string prefix = compositeKey(orEmpty(section), {});
    std::erase_if(m_entries, [&](const auto& entry) { return entry.first.starts_with(prefix); });
    return true;
}

namespace {

// The text of all entries. Each name and value takes the plain form where that reads
// back, another form where only that does; what no form brings back is written
// plainly and, when `unreadable` is given, named there (the first such setting).
std::string entriesText(const Settings::Entries& entries, std::string* unreadable) {
    std::string out;
    std::string_view previousSection;
    const auto markUnreadable = [&](const std::string& composite) {
        if (unreadable && unreadable->empty())
            *unreadable = composite;
    };
    for (const auto& [composite, values] : entries) {
        const std::string_view whole(composite);
        const size_t at = whole.find("@@");
        std::string_view section = whole.substr(0, at);
        std::string_view key = at == std::string_view::npos ? std::string_view() : whole.substr(at + 2);
        if (const auto names = detail::writableNames(whole))
            std::tie(section, key) = *names;
        else
            markUnreadable(composite);
        if (section != previousSection) {
            out.append("\n[").append(section).append("]\n");
            previousSection = section;
        }
        out.append(key).append(" =");
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string& value = values[i];
            out += ' ';
            const auto form = detail::valueForm(value, values.size() == 1, i + 1 == values.size());
            if (form == detail::ValueForm::Unreadable)
                markUnreadable(composite);
            const bool quote =
                form == detail::ValueForm::Quoted ||
                (form == detail::ValueForm::Unreadable && std::any_of(value.begin(), value.end(), [](char c) {
                     return detail::isSpace(static_cast<unsigned char>(c));
                 }));
            if (quote)
                out += '"';
            out += halveBackslashPairs(value);
            if (quote)
                out += '"';
        }
        out += '\n';
    }
    return out;
}

} // namespace

std::string Settings::toString() const {
    return entriesText(m_entries, nullptr);
}

bool Settings::writeFile(const std::wstring& fileName) const {
    std::string unreadable;
    const std::string text = entriesText(m_entries, &unreadable);
    const std::string narrowName = toNarrow(fileName);
    // A setting that would not read back the same is refused, and the file keeps
    // what it held, rather than losing or changing entries on the next read.
    if (!unreadable.empty()) {
        std::cout << detail::msgUnwritableSetting(unreadable) << std::endl;
        std::cout << detail::msgCannotWrite() << std::quoted(narrowName) << std::endl;
        return false;
    }
    std::ofstream out{nativePath(narrowName), std::ios::out | std::ios::trunc};
    if (out) {
        out << text;
        out.close();
        if (out)
            return true;
    }
    std::cout << detail::msgCannotWrite() << std::quoted(narrowName) << std::endl;
    return false;
}

} // namespace Rinvo
