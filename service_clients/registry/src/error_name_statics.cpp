#include "registry_replies.h"
#include "registry_statics.h"

namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail {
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
std::string ErrorNameStatics::KeyPathNullError() {
    return nameOf(2);
}
std::string ErrorNameStatics::KeyPathNotFoundError() {
    return nameOf(3);
}
std::string ErrorNameStatics::InvalidRootKeyError() {
    return nameOf(4);
}
std::string ErrorNameStatics::RegValueNameNullError() {
    return nameOf(5);
}
std::string ErrorNameStatics::InvalidRequestedValueDataType() {
    return nameOf(6);
}
std::string ErrorNameStatics::WriteDataValueNullError() {
    return nameOf(7);
}
std::string ErrorNameStatics::KeyPathNotAllowedError() {
    return nameOf(8);
}
std::string ErrorNameStatics::CantParseJSON() {
    return nameOf(9);
}

} // namespace Tq::Velmora::Client::SDKs::WindowsRegistryNativeSDK::detail
