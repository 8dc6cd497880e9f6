// The folder in which the Vitis AI provider finds a model's cache: the archive's
// entries, decrypted, as files. Only the owner may read them, and they live no
// longer than the object that wrote them.
#pragma once

#include <filesystem>
#include <string>

class OrtCacheKeyDir {
public:
    // cacheDir / key, made anew for the owner only (a folder left behind by an
    // earlier run is removed first). Throws std::invalid_argument for a key that is
    // not a plain name, std::filesystem::filesystem_error when the folder cannot
    // be made.
    OrtCacheKeyDir(const std::filesystem::path& cacheDir, const std::string& key);
    // Removes the folder with everything in it.
    ~OrtCacheKeyDir();
    OrtCacheKeyDir(const OrtCacheKeyDir&) = delete;
    OrtCacheKeyDir& operator=(const OrtCacheKeyDir&) = delete;

    // Writes one entry as a file readable by the owner only. Throws
    // std::invalid_argument for a name that is not plain; false when the write fails.
    bool WriteEntry(const std::string& name, const std::string& content) const;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
