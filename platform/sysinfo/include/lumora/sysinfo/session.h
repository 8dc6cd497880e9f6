// Facts of the user session: who runs the process and which languages they prefer.
#pragma once

#include <string>
#include <vector>

namespace lumora::sysinfo {

// The login name of the effective user (the password database, else $USER or
// $LOGNAME); empty when none is known.
std::string userName();

// Language tags in preference order ("de-DE", "fr", "en-US"): each entry of the
// colon list LANGUAGE, then the messages locale (LC_ALL, else LC_MESSAGES, else LANG).
// Code sets and modifiers are dropped, "_" becomes "-", and the "C" and "POSIX"
// locales stand for "en-US". Never empty: "en-US" when nothing is set.
std::vector<std::string> preferredUiLanguages();

} // namespace lumora::sysinfo
