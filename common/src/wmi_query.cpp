#include "rinvo/wmi_query.h"

#include "rinvo/text_convert.h"

#include <plog/Log.h>

namespace Rinvo {
namespace {

// Result codes are written as the unsigned 32-bit pattern, lower-case hex.
std::uint32_t asHex(std::int32_t code) {
    return static_cast<std::uint32_t>(code);
}

} // namespace

WmiQuery::WmiQuery() {
    hr = lumora::sysinfo::connectWmi("ROOT\\CIMV2");
    if (hr < 0) {
        m_error << "Could not connect. Error code = 0x" << std::hex << asHex(hr) << std::endl;
        raise();
    }
    // A diagnostic: into the log of the program or library this code is part of.
    PLOGD << "Connected to ROOT\\CIMV2 WMI namespace";
}

WmiQuery::~WmiQuery() = default;

// Each error is composed afresh, so a query object used again after a failure does
// not repeat the earlier text.
void WmiQuery::raise() {
    std::string text = m_error.str();
    m_error.str({});
    m_error.clear();
    throw WMIC_ERROR(std::move(text));
}

std::vector<lumora::sysinfo::WmiObject> WmiQuery::query(const std::wstring& className) {
    auto result = lumora::sysinfo::execWmiQuery("SELECT * FROM " + toNarrow(className));
    hr = result.status;
    if (hr < 0) {
        m_error << "Query for xxx failed."
                << " Error code = 0x" << std::hex << asHex(hr) << std::endl;
        raise();
    }
    return std::move(result.objects);
}

} // namespace Rinvo
