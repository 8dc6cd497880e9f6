// A fresh directory under the system's temporary folder, removed with its
// contents when the object goes away.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#include <unistd.h>

namespace Rinvo::test {

// Each object owns one directory, so tests pass names relative to it and leave cleanup to the
// destructor.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<unsigned> counter{0};
        std::random_device random;
        // The process id separates programs running at once, the counter separates objects within
        // one process, and the random number guards against leftovers of a reused id.
        path_ = std::filesystem::temp_directory_path() / ("rinvo_test_" + std::to_string(::getpid()) + "_" +
                                                          std::to_string(counter++) + "_" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        // The error_code overload does not throw when removal fails, as a throwing destructor
        // would end the program.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would name the same directory, and whichever object died first would delete it under
    // the other.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The native (UTF-8) text of a path below the directory.
    std::string at(const std::string& relative) const { return (path_ / relative).string(); }

    void write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path file = path_ / relative;
        // Lets relative name a nested file such as a/b.ini.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

} // namespace Rinvo::test
