// How the operations read the errors the client components raise.
#pragma once

#include "lumora/winrt/error.h"

#include <string>

namespace lumora::install {

// The error's HRESULT in signed decimal followed directly by its message.
std::string hresultAndMessage(const lumora::winrt::Error& error);

// The registry service's answer for a key or value that is not there. Its error
// list has no name of its own for a missing value, so this one stands for both.
bool isRegistryNotFound(const lumora::winrt::Error& error);

} // namespace lumora::install
