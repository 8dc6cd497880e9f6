// The background module's process-wide state: "bkgSeg" with its locks, best path and
// model sizes.
#pragma once

#include "module/module_frame.h"

#include <string>
#include <vector>

// Created on first use, never destroyed, so it outlives every module object.
ModuleFrame& BkgSegFrame();

// "big" then "small": both are written for every device preset.
const std::vector<std::string>& BkgModelSizes();
// "big" on mains, "small" on battery.
std::string BkgModelSizeFor(const _SysInfo& sysInfo);
