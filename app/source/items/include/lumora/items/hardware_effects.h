// The three effects a camera's own hardware can do in place of the transforms
// (background blur, automatic framing, eye-gaze correction): what the user asked
// for, and which effect codes that calls for given what was applied last.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora::items {

struct EffectRequests {
    bool bgReplace = false;
    bool bgTypeIsBlur = false;
    bool autoFrame = false;
    bool autoScene = false;
    bool eyeContact = false;
};

// Which effects the user lets the hardware do.
struct MepChoice {
    bool blur = false;
    bool autoFraming = false;
};

class HardwareEffects {
public:
    static constexpr int kNothingApplied = 8;

    int blurCode() const;
    int framingCode() const;
    int eyeContactCode() const;
    bool hardwareBlurs() const { return blurCode() == 1; }
    bool hardwareFrames() const { return framingCode() == 5; }

    // The codes whose effect changed since last applied, in the order blur, framing,
    // eye gaze; each is stored as applied.
    std::vector<int> changedCodes();
    // All three codes, stored as applied.
    std::vector<int> allCodes();
    // The code that restores the effect of an extended control somebody else changed,
    // stored as applied; none for controls of other effects.
    std::optional<int> codeForControl(std::uint32_t controlId);

    EffectRequests requests;
    MepChoice choice;
    int blurState = kNothingApplied;
    int framingState = kNothingApplied;
    int eyeContactState = kNothingApplied;
};

} // namespace lumora::items
