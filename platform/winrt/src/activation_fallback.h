// Last resort of activation: the library named after the class's namespace, only
// from the program's own folder.
#pragma once

#include "lumora/winrt/runtime_class.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lumora::winrt::detail {

// The folder of the running program's file, from /proc/self/exe.
std::optional<std::string> programFolder();

// Loads "<program folder>/lib<namespace>.so" and asks its entry for the factory.
// The name must have passed isValidRuntimeClassName. Throws Error.
std::shared_ptr<ActivationFactory> loadFactoryFromProgramFolder(std::string_view className);

} // namespace lumora::winrt::detail
