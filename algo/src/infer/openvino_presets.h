// Whether device presets that run on OpenVINO may be chosen. They may only when
// the build has the OpenVINO back end; the switch lets tests check both builds.
#pragma once

namespace tqalgo {

#if TQALGO_WITH_OPENVINO
inline constexpr bool kBuildHasOpenVino = true;
#else
inline constexpr bool kBuildHasOpenVino = false;
#endif

// Starts as kBuildHasOpenVino.
bool OpenVinoPresetsSelectable();
void SetOpenVinoPresetsSelectable(bool selectable);

} // namespace tqalgo
