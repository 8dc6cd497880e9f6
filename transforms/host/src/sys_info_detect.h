// Choosing the OpenCL path from the graphics hardware of a system-information block.
#pragma once

#include "lutransforms/transform_records.h"

namespace tqlu::qlm {

// AMD GPU: device 4 without OpenCL; else Intel GPU: device 1 with OpenCL; else NVIDIA
// GPU: device 0 without; else the device stays and OpenCL is off.
void applyOpenCLChoice(TransformSysInfo& info);

} // namespace tqlu::qlm
