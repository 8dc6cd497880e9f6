/*
 * Turns the user's requests and hardware choices into the effect codes a camera understands, and
 * remembers the last code handed out for blur, framing and eye contact. The three methods that
 * hand out codes update this memory, so a caller that takes codes is expected to apply them.
 */
#include "lumora/items/hardware_effects.h"

#include "lumora/cameras/extended_property.h"
#include "lumora/cameras/hardware_feature_control.h"

namespace lumora::items {

int HardwareEffects::blurCode() const {
    return requests.bgReplace && requests.bgTypeIsBlur && choice.blur ? BACKGROUNDSEGMENTATION_BLUR
                                                                      : BACKGROUNDSEGMENTATION_OFF;
}

int HardwareEffects::framingCode() const {
    return requests.autoFrame && choice.autoFraming ? DIGITALWINDOW_AUTOFACEFRAMING : DIGITALWINDOW_OFF;
}

int HardwareEffects::eyeContactCode() const {
    // Needs the scene switch too: eye contact on with the scene off still gives the off code.
    return requests.eyeContact && requests.autoScene ? EYEGAZECORRECTION_ON : EYEGAZECORRECTION_OFF;
}

// Returns just the codes that differ from the remembered ones. Calling it twice without a new
// request gives an empty list the second time, which spares the camera a repeated write.
std::vector<int> HardwareEffects::changedCodes() {
    std::vector<int> codes;
    const auto note = [&codes](int code, int& state) {
        if (code != state)
            codes.push_back(code);
        state = code;
    };
    note(blurCode(), blurState);
    note(framingCode(), framingState);
    note(eyeContactCode(), eyeContactState);
    return codes;
}

std::vector<int> HardwareEffects::allCodes() {
    blurState = blurCode();
    framingState = framingCode();
    eyeContactState = eyeContactCode();
    return {blurState, framingState, eyeContactState};
}

// Gives the wanted code for a single control, changed or not, so a setting altered from outside
// can be put back. Controls not handled here give nullopt.
std::optional<int> HardwareEffects::codeForControl(std::uint32_t controlId) {
    switch (controlId) {
    case lumora::cameras::kEyeGazeCorrection:
        return eyeContactState = eyeContactCode();
    case lumora::cameras::kBackgroundSegmentation:
        return blurState = blurCode();
    case lumora::cameras::kDigitalWindow:
        return framingState = framingCode();
    default:
        return std::nullopt;
    }
}

} // namespace lumora::items
