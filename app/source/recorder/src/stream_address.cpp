#include "lumora/recorder/stream_address.h"

namespace lumora::recorder {

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The scheme `text` begins with (a letter, then letters, digits, "+", "-" or ".", up to a
// ":"), in lower case; empty when it begins with none. Read by hand rather than by QUrl,
// which would also lower-case the host and re-encode the path and the key.
std::string lowerCaseScheme(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(text.front())) {
        return {};
    }
    std::string scheme;
    for (const char c : text.substr(0, colon)) {
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
            return {};
        }
        scheme += asciiLower(c);
    }
    return scheme;
}

} // namespace

std::string canonicalStreamAddress(std::string_view text) {
    const std::string scheme = lowerCaseScheme(text);
    const std::string_view rest = text.substr(scheme.size());
    if ((scheme != "rtmp" && scheme != "rtmps") || !rest.starts_with("://")) {
        return {};
    }
    return scheme + std::string(rest);
}

bool isLiveStreamTarget(std::string_view target) {
    const std::string scheme = lowerCaseScheme(target);
    return scheme.starts_with("rtmp") || scheme.starts_with("rtsp");
}

} // namespace lumora::recorder
