// Helpers shared by the settings and stringf tests.
#pragma once

#include "rinvo/settings.h"
#include "rinvo/text_convert.h"

#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <locale>
#include <map>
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

// The shared temporary folder, with the settings tests' wide-path view of it.
class TempDir : public lumora::test::TempDir {
public:
    std::string narrow(const std::string& name) const { return file(name); }
    std::wstring wide(const std::string& name) const { return Rinvo::utf8ToWide(file(name)); }

    std::wstring write(const std::string& name, const std::string& content) const {
        lumora::test::TempDir::write(name, content);
        return wide(name);
    }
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
