#include "lumora/testing/temp_dir.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace lumora::test {
namespace {

// Owner rights back on every folder below, so that root or the owner can empty it.
void GiveBackFolderRights(const fs::path& folder) {
    std::error_code ignored;
    ::chmod(folder.c_str(), S_IRWXU);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            GiveBackFolderRights(entry.path());
    }
}

class Folder {
public:
    // Before main, while no other thread can read the environment.
    Folder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "lumora_tests_XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr)
            return;
        // Open to every user like the system's temporary folder: checks without root rights
        // make files there too.
        if (::chmod(pattern.c_str(), S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX) != 0 ||
            ::setenv("TMPDIR", pattern.c_str(), 1) != 0) {
            ::rmdir(pattern.c_str());
            return;
        }
        path_ = pattern;
    }
    ~Folder() {
        // A forked child that exits normally leaves the folder to its parent.
        if (path_.empty() || ::getpid() != owner_)
            return;
        GiveBackFolderRights(path_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    pid_t owner_ = ::getpid();
};

const Folder folder;

} // namespace

const fs::path& PrivateTempFolder() {
    return folder.path();
}

} // namespace lumora::test
