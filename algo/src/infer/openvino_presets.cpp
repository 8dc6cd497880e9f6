/*
 * Keeps one process-wide atomic switch, created on first use with the build's default, which
 * threads can read and set without a lock.
 */
#include "openvino_presets.h"

#include <atomic>

namespace tqalgo {

namespace {

std::atomic<bool>& Selectable() {
    static std::atomic<bool> selectable{kBuildHasOpenVino};
    return selectable;
}

} // namespace

bool OpenVinoPresetsSelectable() {
    return Selectable().load();
}

void SetOpenVinoPresetsSelectable(bool selectable) {
    Selectable().store(selectable);
}

} // namespace tqalgo
