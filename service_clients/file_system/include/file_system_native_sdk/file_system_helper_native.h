// The file-system component "Tq.Velmora.Client.SDKs.FileSystemNativeSDK": nine
// file-system operations, each one command to the file-system service. The client
// itself touches no file. Reach the statics with FileSystemHelperNative::statics().
//
// Every method returns as soon as its command is under way. A non-zero service
// status gives false or an empty text, except that EnumerateDirectory fails with
// the status as its code; transport, activation and JSON failures end the
// operation with that lumora::winrt::Error.
#pragma once

#include "file_system_native_sdk/file_system_types.h"
#include "lumora/winrt/activation.h"
#include "lumora/winrt/api.h"
#include "lumora/winrt/async_operation.h"
#include "lumora/winrt/runtime_class.h"

#include <memory>
#include <string>

namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK {

// In this order: callers may rely on the position of each method.
class LUMORA_API IFileSystemHelperNativeStatics {
public:
    template <typename T> using Async = lumora::winrt::AsyncOperation<T>;
    using Str = const std::string&;

    virtual ~IFileSystemHelperNativeStatics() = default;

    // Lenient: a reply that is not JSON gives false or "".
    virtual Async<bool> DirectoryExists(Str path) = 0;
    virtual Async<std::string> GetPathText(Str path) = 0;
    virtual Async<bool> WriteFileContents(Str path, Str writeContents, TextEncodingsNative encoding,
                                          WriteModeNative writeMode) = 0;
    virtual Async<std::shared_ptr<EnumerateDirectoryResultNative>> EnumerateDirectory(Str path,
                                                                                      bool doRecursiveSearch) = 0;
    // Strict: with status 0 a reply that is not JSON, or lacks "result", is an error.
    virtual Async<bool> RunPathCommand128(Str path) = 0;
    virtual Async<bool> RunPathPairCommand32(Str path, Str dstpath) = 0;
    virtual Async<bool> RunPathPairCommand512(Str path, Str dstpath) = 0;
    virtual Async<bool> DeleteFileSystemObject(Str path, bool deleteParentObject) = 0;
    // Reads the reply whatever the status; it must hold all five properties.
    virtual Async<std::shared_ptr<FileSystemObjectResultNative>> GetFileSystemObject(Str path) = 0;
};

class LUMORA_API FileSystemHelperNative : public lumora::winrt::Inspectable {
public:
    static constexpr const char* className = "Tq.Velmora.Client.SDKs.FileSystemNativeSDK.FileSystemHelperNative";
    std::string runtimeClassName() const override { return className; }

    static std::shared_ptr<IFileSystemHelperNativeStatics> statics() {
        return lumora::winrt::getActivationFactory<IFileSystemHelperNativeStatics>(className);
    }
};

} // namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK
