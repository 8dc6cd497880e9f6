// The library's persistent configuration, one INI file per user below the store
// folder. Every operation reads the whole file, or reads, changes and rewrites it:
// the file is the only state.
#pragma once

#include "lutransforms/transform_records.h"

#include <mutex>
#include <string>

namespace tqlu::qlm {

class TransformerConfig {
public:
    static TransformerConfig& getInstance();

    TransformerConfig(const TransformerConfig&) = delete;
    TransformerConfig& operator=(const TransformerConfig&) = delete;

    // The folder that holds the per-user folders; clearStoreFolder empties only a
    // folder directly below it.
    void setStoreRoot(const std::wstring& storeRoot);
    bool setPathAndVersion(const std::wstring& path, const std::string& version);
    std::wstring path() const;

    bool readSystemInfo(TransformSysInfo& out) const;
    bool writeSystemInfo(const TransformSysInfo& in);
    // Deletes everything beside the configuration file in its folder. Throws
    // std::filesystem::filesystem_error ("status", "remove") when the file system fails.
    void clearStoreFolder();

    bool getDebug(bool& out) const;
    bool getFaceDACacheReady(bool& out) const;
    bool getFaceSegCacheReady(bool& out) const;
    bool getKeystoneCacheReady(bool& out) const;
    bool getBkgCacheReady(const std::string& key, bool& out) const;
    bool setFaceDACacheReady(bool ready);
    bool setFaceSegCacheReady(bool ready);
    bool setKeystoneCacheReady(bool ready);
    bool setBkgCacheReady(const std::string& key, bool ready);

    bool getInt(const std::string& section, const std::string& key, int& out) const;
    bool getFloat(const std::string& section, const std::string& key, float& out) const;
    bool setInt(const std::string& section, const std::string& key, int value);
    bool setFloat(const std::string& section, const std::string& key, float value);

    const std::string systemSection = "System";
    const std::string faceDASection = "FaceDA";
    const std::string faceSegSection = "FaceSegment";
    const std::string backgroundSection = "Background";
    const std::string keystoneSection = "Keystone";
    const std::string cacheReadyKey = "isModelCacheReady";
    const std::string globalSection = "Global";
    const std::string debugKey = "Debug";

private:
    TransformerConfig() = default;

    bool getFlag(const std::string& section, const std::string& key, bool& out) const;

    mutable std::mutex configMutex;
    std::wstring filePath;
    std::wstring storeRoot;
};

} // namespace tqlu::qlm
