/*
 * Turns a setting's name and its text value into an assignment on a TransformSettings object. One
 * table pairs each name with a setter, a small function that converts the text and writes one
 * field; the helpers above the table build those setters from a pointer to the field. setField
 * looks up a single name and runs its setter, and loadSettingsFile does the same for the names it
 * finds in an INI file. Both report failure through a false return and an error text, and both
 * change the settings object in place.
 */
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

// The whole text must be one number. from_chars skips no spaces and takes no leading plus, so " 5"
// and "+5" fail, as does empty text. A value too large for T fails through result.ec, and "12px"
// fails because parsing stops before end.
template <typename T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// T is deduced from the field, so the field's own type decides what is accepted: "1.5" passes for
// a floating-point field and fails for an integer one, where parsing stops at the dot.
template <typename T> Setter number(T TransformSettings::*field) {
    return [field](TransformSettings& settings, const std::string& text) { return parseNumber(text, settings.*field); };
}

// Switches are written as integers: "0" is off and another integer such as "1" or "-1" is on,
// while words such as "true" are refused.
Setter flag(bool TransformSettings::*field) {
    return [field](TransformSettings& settings, const std::string& text) {
        // Parsing goes into a local int because from_chars has no overload for bool. It also means
        // that refused text leaves the field as it was.
        int value = 0;
        if (!parseNumber(text, value))
            return false;
        settings.*field = value != 0;
        return true;
    };
}

// Takes the text as it is, the empty string included, so this setter cannot refuse a value.
Setter text(std::string TransformSettings::*field) {
    return [field](TransformSettings& settings, const std::string& value) {
        settings.*field = value;
        return true;
    };
}

// The incoming text is treated as UTF-8 and converted, since the field holds wide characters. Like
// the plain text setter it returns true for whatever it is given.
Setter wideText(std::wstring TransformSettings::*field) {
    return [field](TransformSettings& settings, const std::string& value) {
        settings.*field = Rinvo::utf8ToWide(value);
        return true;
    };
}

// Later effects add their fields here.
const std::map<std::string, Setter>& fields() {
    // Built once, on the first call, and shared by later calls. A std::map keeps its keys sorted,
    // so loops over the table run in name order, not in the order written here. A new setting
    // needs only a line here to be reachable from setField, loadSettingsFile and fieldNames.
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
        {"autoSceneStatus", number(&TransformSettings::autoSceneStatus)},
        {"autoSceneSwitch", flag(&TransformSettings::autoSceneSwitch)},
        {"autoSceneBackLight", flag(&TransformSettings::autoSceneBackLight)},
        {"autoSceneLowLight", flag(&TransformSettings::autoSceneLowLight)},
        {"autoSceneColorCorrection", flag(&TransformSettings::autoSceneColorCorrection)},
        {"keystoneStatus", number(&TransformSettings::keystoneStatus)},
        {"keystoneSwitch", flag(&TransformSettings::keystoneSwitch)},
        {"keystoneTransformSwitch", flag(&TransformSettings::keystoneTransformSwitch)},
        {"keystoneWaitStart", flag(&TransformSettings::keystoneWaitStart)},
        {"quickBreakStatus", number(&TransformSettings::quickBreakStatus)},
        {"quickBreak", flag(&TransformSettings::quickBreak)},
        {"quickBreakText", wideText(&TransformSettings::quickBreakText)},
        {"quickBreakLang", text(&TransformSettings::quickBreakLang)},
        {"quickBreakBanner", flag(&TransformSettings::quickBreakBanner)},
        {"rotate", number(&TransformSettings::rotate)},
        {"bgReplaceStatus", number(&TransformSettings::bgReplaceStatus)},
        {"bgReplaceSwitch", flag(&TransformSettings::bgReplaceSwitch)},
        {"bgReplaceType", number(&TransformSettings::bgReplaceType)},
        {"bgReplaceImage", wideText(&TransformSettings::bgReplaceImage)},
        {"bgReplaceBlurRatio", number(&TransformSettings::bgReplaceBlurRatio)},
        {"bgReplaceWaitStart", flag(&TransformSettings::bgReplaceWaitStart)},
        {"debugFlags", number(&TransformSettings::debugFlags)},
        {"autoFrameStatus", number(&TransformSettings::autoFrameStatus)},
        {"autoFrameSwitch", flag(&TransformSettings::autoFrameSwitch)},
        {"autoFrameFaceInterval", number(&TransformSettings::autoFrameFaceInterval)},
        {"autoFramePartOfBody", number(&TransformSettings::autoFramePartOfBody)},
        {"autoFrameMultiPeople", flag(&TransformSettings::autoFrameMultiPeople)},
        {"galleryStatus", number(&TransformSettings::galleryStatus)},
        {"gallerySwitch", flag(&TransformSettings::gallerySwitch)},
        {"galleryFaceInterval", number(&TransformSettings::galleryFaceInterval)},
        {"galleryMaxPeople", number(&TransformSettings::galleryMaxPeople)},
        {"galleryAspectWidth", number(&TransformSettings::galleryAspectWidth)},
        {"galleryAspectHeight", number(&TransformSettings::galleryAspectHeight)},
        {"autoSceneStatus", number(&TransformSettings::autoSceneStatus)},
        {"autoSceneSwitch", flag(&TransformSettings::autoSceneSwitch)},
        {"autoSceneFaceInterval", number(&TransformSettings::autoSceneFaceInterval)},
        {"skinSmoothingStatus", number(&TransformSettings::skinSmoothingStatus)},
        {"skinSmoothingSwitch", flag(&TransformSettings::skinSmoothingSwitch)},
        {"skinSmoothingFaceInterval", number(&TransformSettings::skinSmoothingFaceInterval)},
        {"skinSmoothing", number(&TransformSettings::skinSmoothing)},
        {"autoCameraStatus", number(&TransformSettings::autoCameraStatus)},
        {"autoCameraSwitch", flag(&TransformSettings::autoCameraSwitch)},
        {"autoCameraFaceInterval", number(&TransformSettings::autoCameraFaceInterval)},
        {"autoCameraPeriod", number(&TransformSettings::autoCameraPeriod)},
        {"imageControlStatus", number(&TransformSettings::imageControlStatus)},
        {"imageBrightness", number(&TransformSettings::imageBrightness)},
        {"imageContrast", number(&TransformSettings::imageContrast)},
        {"imageSaturation", number(&TransformSettings::imageSaturation)},
        {"imageSharpness", number(&TransformSettings::imageSharpness)},
        {"imageTemperature", number(&TransformSettings::imageTemperature)},
        {"bUseOpenCL",
         [](TransformSettings& settings, const std::string& text) {
             // This field sits inside the nested sysInfo record, which a pointer to a member of
             // TransformSettings cannot reach, so the setter is written out by hand with the same
             // rule as flag().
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

// Names are matched exactly, including upper and lower case. error is written only on failure, so
// its content means nothing after a true return.
bool setField(TransformSettings& settings, const std::string& name, const std::string& value, std::string& error) {
    const auto found = fields().find(name);
    if (found == fields().end()) {
        error = "unknown setting: " + name;
        return false;
    }
    // Only the number and switch setters can return false, which is why the message can speak of a
    // number without knowing the field's type.
    if (!found->second(settings, value)) {
        error = "not a number for " + name + ": " + value;
        return false;
    }
    return true;
}

// Settings are applied one by one, with no rollback: if the value for "rotate" is refused, a valid
// "bgReplaceType" from the same file has already been stored, because it comes earlier in name
// order.
bool loadSettingsFile(TransformSettings& settings, const std::string& path, std::string& error) {
    // Checked first so that a wrong path gets a message naming the path.
    if (!Rinvo::isFile(path)) {
        error = "no settings file: " + path;
        return false;
    }
    try {
        const Rinvo::Settings file(Rinvo::toNativePath(path));
        // The loop asks the file for each name in the table instead of listing the file's keys. A
        // misspelt key in the file is therefore passed over silently, while the same name given to
        // setField is an error. A name for which getString returns false keeps its present value.
        for (const auto& [name, setter] : fields()) {
            std::string value;
            if (file.getString("Transform", name.c_str(), value, true) && !setField(settings, name, value, error))
                return false;
        }
    } catch (const std::string& message) {
        // Only exceptions thrown as std::string are turned into the error text here; other types
        // pass on to the caller.
        error = message;
        return false;
    }
    return true;
}

// Names come back in the table's sorted order.
std::vector<std::string> fieldNames() {
    std::vector<std::string> names;
    for (const auto& entry : fields())
        names.push_back(entry.first);
    return names;
}

} // namespace lumora::transform_tool
