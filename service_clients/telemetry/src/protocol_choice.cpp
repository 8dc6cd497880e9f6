#include "protocol_choice.h"

#include <stdexcept>
#include <vector>

namespace TelemetryNativeSDK::detail {
namespace {

std::vector<std::string> nonEmptyPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        auto end = text.find('.', begin);
        if (end == std::string::npos)
            end = text.size();
        if (end > begin)
            pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return pieces;
}

// Leading blanks allowed, trailing non-digits ignored.
int versionNumber(const std::vector<std::string>& pieces, std::size_t index) {
    if (index >= pieces.size())
        return 0;
    try {
        return std::stoi(pieces[index]);
    } catch (const std::out_of_range&) {
        throw std::out_of_range("stoi argument out of range");
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("invalid stoi argument");
    }
}

} // namespace

ProtocolChoice chooseProtocol(const std::string& versionText) {
    auto pieces = nonEmptyPieces(versionText);
    int major = versionNumber(pieces, 0);
    int minor = versionNumber(pieces, 1);
    if (major >= 2 || (major == 1 && (minor >= 49 || minor == 0)))
        return {false, false};
    if (major == 1 && minor >= 46)
        return {true, false};
    return {true, true};
}

} // namespace TelemetryNativeSDK::detail
