// Pictures built into the filter's own file, found by number and type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumora::vcam {

// Empty when the module holds no resource of that number and type.
std::span<const std::uint8_t> findResource(int id, const char* type);

} // namespace lumora::vcam
