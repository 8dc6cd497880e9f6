// A fresh store folder with one user folder, removed with its contents afterwards;
// points the configuration store at "luTransforms.ini" inside it.
#pragma once

#include "lutransforms/support/transformer_config.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace lutransforms_test {

class ScratchStore {
public:
    ScratchStore() {
        static std::atomic<unsigned> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("lutransforms_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "user");
        config().setStoreRoot(root.wstring());
        config().setPathAndVersion(file().wstring(), "1.0.0.0");
        std::filesystem::remove(file()); // start with no file at all
    }
    ~ScratchStore() { std::filesystem::remove_all(root); }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    static tqlu::qlm::TransformerConfig& config() { return tqlu::qlm::TransformerConfig::getInstance(); }
    std::filesystem::path file() const { return root / "user" / "luTransforms.ini"; }
    void write(const std::string& text) const { std::ofstream(file()) << text; }
    std::string read() const {
        std::ifstream in(file());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path root;
};

} // namespace lutransforms_test
