#include "analytics_statics.h"
#include "service_exchange.h"

namespace TelemetryNativeSDK::detail {
namespace {

std::string nameOf(std::size_t position) {
    return std::string(kErrorNames[position]);
}

} // namespace

std::string ErrorNameStatics::FunctionNotFoundError() {
    return nameOf(0);
}
std::string ErrorNameStatics::InternalError() {
    return nameOf(1);
}
std::string ErrorNameStatics::RegisterDataClassError() {
    return nameOf(2);
}
std::string ErrorNameStatics::CollectEventError() {
    return nameOf(3);
}
std::string ErrorNameStatics::SendEventError() {
    return nameOf(4);
}
std::string ErrorNameStatics::FailedToParseJSONError() {
    return nameOf(5);
}
std::string ErrorNameStatics::ValueNotInCFG() {
    return nameOf(6);
}
std::string ErrorNameStatics::InvalidCFGFlie() {
    return nameOf(7);
}
std::string ErrorNameStatics::FailToLoadCFFile() {
    return nameOf(8);
}
std::string ErrorNameStatics::NoUserConsent() {
    return nameOf(9);
}
std::string ErrorNameStatics::RegistryError() {
    return nameOf(10);
}
std::string ErrorNameStatics::InvalidAppSession() {
    return nameOf(11);
}
std::string ErrorNameStatics::InvalidFieldValues() {
    return nameOf(12);
}

} // namespace TelemetryNativeSDK::detail
