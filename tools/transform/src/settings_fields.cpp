#include "settings_fields.h"

#include <rinvo/path_utils.h>
#include <rinvo/settings.h>
#include <rinvo/text_convert.h>

#include <charconv>
#include <functional>
#include <map>

namespace lumora::transform_tool {

namespace {

using tqlu::qlm::TransformSettings;
using Setter = std::function<bool(TransformSettings&, const std::string&)>;

template <typename T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

template <typename T> Setter number(T TransformSettings::*field) {
    return [field](TransformSettings& settings, const std::string& text) { return parseNumber(text, settings.*field); };
}

Setter flag(bool TransformSettings::*field) {
    return [field](TransformSettings& settings, const std::string& text) {
        int value = 0;
        if (!parseNumber(text, value))
            return false;
        settings.*field = value != 0;
        return true;
    };
}

Setter text(std::wstring TransformSettings::*field) {
    return [field](TransformSettings& settings, const std::string& value) {
        settings.*field = Rinvo::utf8ToWide(value);
        return true;
    };
}

// Later effects add their fields here.
const std::map<std::string, Setter>& fields() {
    static const std::map<std::string, Setter> table = {
        {"ptzStatus", number(&TransformSettings::ptzStatus)},
        {"controlHorizontal", number(&TransformSettings::controlHorizontal)},
        {"controlVertical", number(&TransformSettings::controlVertical)},
        {"zoomMultiple", number(&TransformSettings::zoomMultiple)},
        {"resizeStatus", number(&TransformSettings::resizeStatus)},
        {"fitViewStatus", flag(&TransformSettings::fitViewStatus)},
        {"fitViewWidth", number(&TransformSettings::fitViewWidth)},
        {"fitViewHeight", number(&TransformSettings::fitViewHeight)},
        {"rotationStatus", number(&TransformSettings::rotationStatus)},
        {"rotate", number(&TransformSettings::rotate)},
        {"bgReplaceStatus", number(&TransformSettings::bgReplaceStatus)},
        {"bgReplaceSwitch", flag(&TransformSettings::bgReplaceSwitch)},
        {"bgReplaceType", number(&TransformSettings::bgReplaceType)},
        {"bgReplaceImage", text(&TransformSettings::bgReplaceImage)},
        {"bgReplaceBlurRatio", number(&TransformSettings::bgReplaceBlurRatio)},
        {"bgReplaceWaitStart", flag(&TransformSettings::bgReplaceWaitStart)},
        {"debugFlags", number(&TransformSettings::debugFlags)},
        {"bUseOpenCL",
         [](TransformSettings& settings, const std::string& text) {
             int value = 0;
             if (!parseNumber(text, value))
                 return false;
             settings.sysInfo.bUseOpenCL = value != 0;
             return true;
         }},
    };
    return table;
}

} // namespace

bool setField(TransformSettings& settings, const std::string& name, const std::string& value, std::string& error) {
    const auto found = fields().find(name);
    if (found == fields().end()) {
        error = "unknown setting: " + name;
        return false;
    }
    if (!found->second(settings, value)) {
        error = "not a number for " + name + ": " + value;
        return false;
    }
    return true;
}

bool loadSettingsFile(TransformSettings& settings, const std::string& path, std::string& error) {
    if (!Rinvo::isFile(path)) {
        error = "no settings file: " + path;
        return false;
    }
    try {
        const Rinvo::Settings file(Rinvo::toNativePath(path));
        for (const auto& [name, setter] : fields()) {
            std::string value;
            if (file.getString("Transform", name.c_str(), value, true) && !setField(settings, name, value, error))
                return false;
        }
    } catch (const std::string& message) {
        error = message;
        return false;
    }
    return true;
}

std::vector<std::string> fieldNames() {
    std::vector<std::string> names;
    for (const auto& entry : fields())
        names.push_back(entry.first);
    return names;
}

} // namespace lumora::transform_tool
