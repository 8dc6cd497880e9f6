// A fresh folder for one test, made by mkdtemp in the program's private temporary folder
// (so readable by its owner only and never a name another process could plant in
// advance), removed with everything in it when the object goes away.
#pragma once

#include <filesystem>
#include <string>

namespace lumora::test {

class TempDir {
public:
    // Throws std::runtime_error when no folder can be made.
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& relative) const { return m_path / relative; }
    // The native (UTF-8) text of a path below the folder.
    std::string file(const std::string& relative) const { return (m_path / relative).string(); }

    // Writes a file below the folder, making its missing parent folders.
    void write(const std::string& relative, const std::string& content) const;
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path m_path;
};

// The folder that holds every temporary file of a test program: made before main, where
// TMPDIR pointed, and TMPDIR points to it from then on; removed as the program ends, with
// whatever rights its contents were left with. A death-test child re-runs its test and ends
// without destructors: its folders, some made unreadable or read-only by the test, go
// with this one. Empty when it could not be made.
const std::filesystem::path& PrivateTempFolder();

// Replaces the file's content; throws std::runtime_error when it cannot be written.
void WriteText(const std::filesystem::path& file, const std::string& text);
// The file's bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

} // namespace lumora::test
