// A fresh private store folder with one user folder, removed with its contents afterwards;
// points the configuration store at "luTransforms.ini" inside it.
#pragma once

#include "lutransforms/support/transformer_config.h"

#include "lumora/testing/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace lutransforms_test {

class ScratchStore {
public:
    ScratchStore() {
        std::filesystem::create_directories(root / "user");
        config().setStoreRoot(root.wstring());
        config().setPathAndVersion(file().wstring(), "1.0.0.0");
        std::filesystem::remove(file()); // start with no file at all
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    static tqlu::qlm::TransformerConfig& config() { return tqlu::qlm::TransformerConfig::getInstance(); }
    std::filesystem::path file() const { return root / "user" / "luTransforms.ini"; }
    void write(const std::string& text) const { std::ofstream(file()) << text; }
    std::string read() const {
        std::ifstream in(file());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    lumora::test::TempDir temp;
    const std::filesystem::path root = temp.path();
};

} // namespace lutransforms_test
