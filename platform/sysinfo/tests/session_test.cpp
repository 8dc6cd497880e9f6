/*
 * Checks the language list that preferredUiLanguages builds from the locale variables, and that a
 * user name is found. LocaleEnvironment sets four variables for one case and puts the old values
 * back when it goes out of scope. The environment belongs to the whole process, so these cases
 * must not run beside threads that read or change it.
 */
#include "lumora/sysinfo/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace lumora::sysinfo;

namespace {

// Sets (or, for a null value, unsets) the locale variables and restores them after.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* language, const char* all, const char* messages, const char* lang) {
        for (int i = 0; i < 4; ++i) {
            const char* old = std::getenv(kNames[i]);
            // Copied into a string because the pointer from getenv may become invalid once the
            // variable is set again.
            m_saved[i] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        set(kNames[0], language);
        set(kNames[1], all);
        set(kNames[2], messages);
        set(kNames[3], lang);
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 4; ++i)
            set(kNames[i], m_saved[i] ? m_saved[i]->c_str() : nullptr);
    }

private:
    static void set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // The order ties three things together: the constructor's arguments, the indexes used there
    // and the slots of m_saved.
    static constexpr const char* kNames[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> m_saved[4];
};

} // namespace

TEST(Session, PreferredLanguagesFromTheLocaleEnvironment) {
    using List = std::vector<std::string>;
    struct Case {
        const char *language, *all, *messages, *lang;
        List expected;
    };
    // LC_ALL comes before LC_MESSAGES and that before LANG, with an empty value passed over.
    // LANGUAGE goes in front of them: "pt_BR:pt::en" drops its empty part, and pt-BR from LANG is
    // not listed twice.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de-DE"}},
        {nullptr, nullptr, nullptr, "C", {"en-US"}},
        {nullptr, nullptr, nullptr, "POSIX", {"en-US"}},
        {nullptr, nullptr, nullptr, "C.UTF-8", {"en-US"}},
        {nullptr, nullptr, nullptr, nullptr, {"en-US"}},
        {nullptr, "fr_CA.ISO-8859-1", "ja_JP.UTF-8", "de_DE.UTF-8", {"fr-CA"}},
        {nullptr, "", "ja_JP.UTF-8", "de_DE.UTF-8", {"ja-JP"}},
        {nullptr, nullptr, nullptr, "ca_ES.UTF-8@valencia", {"ca-ES"}},
        {"pt_BR:pt::en", nullptr, nullptr, "pt_BR.UTF-8", {"pt-BR", "pt", "en"}},
        {"de", nullptr, nullptr, "C", {"de", "en-US"}},
    };
    for (const auto& c : cases) {
        LocaleEnvironment environment(c.language, c.all, c.messages, c.lang);
        EXPECT_EQ(preferredUiLanguages(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(Session, UserNameIsKnown) {
    EXPECT_FALSE(userName().empty());
}
