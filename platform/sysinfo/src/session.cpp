/*
 * Finds the name of the effective user and the preferred interface languages. The user database is
 * asked before the environment; the languages come from environment variables alone, as unique
 * tags in order of preference.
 */
#include "lumora/sysinfo/session.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace lumora::sysinfo {
namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// "de_DE.UTF-8@euro" -> "de-DE"; "C", "C.UTF-8", "POSIX" -> "en-US".
std::string languageTag(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX")
        return "en-US";
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

void add(std::vector<std::string>& tags, std::string_view locale) {
    std::string tag = languageTag(locale);
    // A locale such as ".UTF-8" shrinks to an empty tag and is dropped; a repeated tag keeps its
    // first place.
    if (!tag.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end())
        tags.push_back(std::move(tag));
}

} // namespace

std::string userName() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 for an unknown user too, so `found` must be tested as well. The name
    // points into `buffer` and is copied into the result before that is released.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    for (const char* name : {"USER", "LOGNAME"}) {
        if (auto value = environment(name); !value.empty())
            return std::string(value);
    }
    return {};
}

std::vector<std::string> preferredUiLanguages() {
    std::vector<std::string> tags;
    std::string_view list = environment("LANGUAGE");
    // "de:en_GB:de" gives "de" and "en-GB".
    while (!list.empty()) {
        auto colon = list.find(':');
        add(tags, list.substr(0, colon));
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    // Only the first variable that is set and not empty counts, and it ranks below the LANGUAGE
    // entries.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = environment(name); !value.empty()) {
            add(tags, value);
            break;
        }
    }
    if (tags.empty())
        tags.push_back("en-US");
    return tags;
}

} // namespace lumora::sysinfo
