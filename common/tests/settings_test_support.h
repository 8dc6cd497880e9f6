// Helpers shared by the settings and stringf tests.
#pragma once

#include "rinvo/settings.h"
#include "rinvo/text_convert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <langinfo.h>
#include <locale.h>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace settings_test {

// Composite key ("section@@key") to value list, as the object holds it.
using Entries = std::map<std::string, std::vector<std::string>>;

inline std::pair<std::string, std::string> splitKey(const std::string& composite) {
    const size_t at = composite.find("@@");
    return {composite.substr(0, at), composite.substr(at + 2)};
}

inline Rinvo::Settings fromEntries(const Entries& entries) {
    Rinvo::Settings settings;
    for (const auto& [composite, values] : entries) {
        const auto [section, key] = splitKey(composite);
        settings.setStrings(section, key, values);
    }
    return settings;
}

// Every expected setting holds exactly its values, and nothing else is there.
inline void expectEntries(const Rinvo::Settings& settings, const Entries& expected) {
    for (const auto& [composite, values] : expected) {
        const auto [section, key] = splitKey(composite);
        std::vector<std::string> got(values.size() + 1);
        EXPECT_TRUE(settings.getValues(section.c_str(), key.c_str(), int(values.size()), got.data(), true))
            << "missing " << composite;
        got.pop_back();
        EXPECT_EQ(got, values) << composite;
        got.resize(values.size() + 1);
        EXPECT_FALSE(settings.getValues(section.c_str(), key.c_str(), int(values.size() + 1), got.data(), true))
            << "more values than expected in " << composite;
    }
    EXPECT_EQ(settings.toString(), fromEntries(expected).toString()) << "other entries present";
}

// A fresh directory under the system's temp folder, removed with its contents.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rinvo-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string narrow(const std::string& name) const { return (m_path / name).string(); }
    std::wstring wide(const std::string& name) const { return Rinvo::utf8ToWide(narrow(name)); }

    std::wstring write(const std::string& name, const std::string& content) const {
        std::ofstream(narrow(name), std::ios::binary) << content;
        return wide(name);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(narrow(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path m_path;
};

// Switches the C and C++ global locales to one with a decimal comma, if the
// machine has one, and back to "C" afterwards.
class DecimalCommaLocale {
public:
    // Whether a locale has a decimal comma is asked of the locale itself, not of the
    // thread's current one, so that a thread stuck in another locale cannot make the test skip.
    DecimalCommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR"}) {
            const locale_t candidate = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
            if (!candidate)
                continue;
            const bool decimalComma = std::string(nl_langinfo_l(RADIXCHAR, candidate)) == ",";
            freelocale(candidate);
            if (!decimalComma)
                continue;
            std::locale::global(std::locale(name));
            m_name = name;
            return;
        }
    }
    ~DecimalCommaLocale() { restore(); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return !m_name.empty(); }
    const std::string& name() const { return m_name; }

private:
    static void restore() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    std::string m_name;
};

} // namespace settings_test
