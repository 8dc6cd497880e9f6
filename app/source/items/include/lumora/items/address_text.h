// An object's address as the logs print it, so log lines of one object can be matched.
#pragma once

#include <QString>

#include <string>

namespace lumora::items {

inline std::string addressText(const void* pointer) {
    return QString("0x%1").arg(reinterpret_cast<quintptr>(pointer), 0, 16).toStdString();
}

} // namespace lumora::items
