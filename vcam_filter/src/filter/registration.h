// Entering the filter as a video input device, and taking it out again.
#pragma once

#include "lumora/dshow/base/class_factory.h"

#include <span>

namespace lumora::vcam {

std::span<const lumora::dshow::FactoryTemplate> factoryTemplates();

lumora::dshow::HRESULT RegisterVCamFilter(bool doRegister);

} // namespace lumora::vcam
