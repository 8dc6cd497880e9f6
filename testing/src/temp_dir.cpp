/*
 * Makes each folder under a unique name, removes it with its contents, and routes reads and writes
 * below it through the two free functions.
 */
#include "lumora/testing/temp_dir.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>

namespace fs = std::filesystem;

namespace lumora::test {

TempDir::TempDir() {
    // The branches yield a temporary path, whose life the reference extends.
    const fs::path& parent = PrivateTempFolder().empty() ? fs::temp_directory_path() : PrivateTempFolder();
    std::string pattern = (parent / "lumora_test_XXXXXX").string();
    // mkdtemp() replaces the six X's in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed for " + pattern);
    m_path = pattern;
}

TempDir::~TempDir() {
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

void TempDir::write(const std::string& relative, const std::string& content) const {
    const fs::path target = m_path / relative;
    fs::create_directories(target.parent_path());
    WriteText(target, content);
}

std::string TempDir::read(const std::string& relative) const {
    return ReadText(m_path / relative);
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that did not open gives no characters, hence the empty result.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace lumora::test
