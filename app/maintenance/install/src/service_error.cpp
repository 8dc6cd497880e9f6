#include "service_error.h"

namespace lumora::install {

std::string hresultAndMessage(const lumora::winrt::Error& error) {
    return std::to_string(error.code()) + error.message();
}

bool isRegistryNotFound(const lumora::winrt::Error& error) {
    return error.code() == lumora::winrt::hresult::fail && error.message() == "KeyPathNotFoundError";
}

} // namespace lumora::install
