// The statics of FileSystemHelperNative: the factory that activation finds for it.
#pragma once

#include "file_system_native_sdk/file_system_helper_native.h"
#include "service_envelope/class_table.h"

namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK::detail {

class FileSystemStatics final : public lumora::service::DefaultFactory<FileSystemHelperNative>,
                                public IFileSystemHelperNativeStatics {
public:
    Async<bool> DirectoryExists(Str path) override;
    Async<std::string> GetPathText(Str path) override;
    Async<bool> WriteFileContents(Str path, Str writeContents, TextEncodingsNative encoding,
                                  WriteModeNative writeMode) override;
    Async<std::shared_ptr<EnumerateDirectoryResultNative>> EnumerateDirectory(Str path,
                                                                              bool doRecursiveSearch) override;
    Async<bool> RunPathCommand128(Str path) override;
    Async<bool> RunPathPairCommand32(Str path, Str dstpath) override;
    Async<bool> RunPathPairCommand512(Str path, Str dstpath) override;
    Async<bool> DeleteFileSystemObject(Str path, bool deleteParentObject) override;
    Async<std::shared_ptr<FileSystemObjectResultNative>> GetFileSystemObject(Str path) override;
};

} // namespace Tq::Velmora::Client::SDKs::FileSystemNativeSDK::detail
