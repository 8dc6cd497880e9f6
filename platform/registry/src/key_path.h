// Key paths: names between '\' separators, no empty name, no leading or trailing '\'.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumora::registry {

// The path without separators at its ends; no value when a name inside is empty.
inline std::optional<std::string> normalPath(const std::string& path) {
    std::size_t begin = 0;
    std::size_t end = path.size();
    while (begin < end && path[begin] == '\\') {
        ++begin;
    }
    while (end > begin && path[end - 1] == '\\') {
        --end;
    }
    std::string result = path.substr(begin, end - begin);
    if (result.find("\\\\") != std::string::npos) {
        return std::nullopt;
    }
    return result;
}

inline std::vector<std::string> splitPath(const std::string& normal) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < normal.size()) {
        const std::size_t next = normal.find('\\', start);
        const std::size_t stop = next == std::string::npos ? normal.size() : next;
        names.push_back(normal.substr(start, stop - start));
        start = stop + 1;
    }
    return names;
}

} // namespace lumora::registry
