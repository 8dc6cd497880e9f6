// The map of feature switches the user interface writes into a camera item, onto
// the camera's transform settings, and the map it reads back.
#pragma once

#include "lumora/items/hardware_effects.h"

#include "lutransforms/transform_records.h"

#include <QVariantMap>

#include <optional>

namespace lumora::items {

struct SwitchContext {
    bool mepCapable = false;        // the camera can blur in hardware
    bool hardwareNightMode = false; // the camera has its own night mode
};

struct SwitchWrite {
    EffectRequests requests;
    std::optional<bool> nightMode; // for the camera's own night mode
};

// Applies `map` onto `settings`; `choice` keeps the hardware choices across writes.
// The software background and framing stay off where the hardware does the work.
SwitchWrite writeSwitches(const QVariantMap& map, tqlu::qlm::TransformSettings& settings, MepChoice& choice,
                          SwitchContext context);

QVariantMap readSwitches(const tqlu::qlm::TransformSettings& settings);

} // namespace lumora::items
