#include "service_exchange.h"
#include "system_properties_statics.h"

namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail {
namespace {

std::string nameOf(std::size_t position) {
    return std::string(kNames[position]);
}

} // namespace

std::string ErrorNameStatics::Success() {
    return nameOf(0);
}
std::string ErrorNameStatics::FunctionNotFoundError() {
    return nameOf(1);
}
std::string ErrorNameStatics::InternalError() {
    return nameOf(2);
}
std::string ErrorNameStatics::FailedToParseJsonError() {
    return nameOf(3);
}
std::string ErrorNameStatics::PackageNotInstalledError() {
    return nameOf(4);
}
std::string ErrorNameStatics::ClientImpersonationFailedError() {
    return nameOf(5);
}
std::string ErrorNameStatics::AppPackageEventNotSupportedError() {
    return nameOf(6);
}
std::string ErrorNameStatics::AppPackageEventCommandNotSupportedError() {
    return nameOf(7);
}
std::string ErrorNameStatics::FailedToPersistRequestError() {
    return nameOf(8);
}
std::string ErrorNameStatics::DuplicateAppPackageEventError() {
    return nameOf(9);
}

} // namespace Tq::Velmora::Client::SDKs::SystemPropertiesNativeSDK::detail
