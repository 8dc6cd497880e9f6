// The one rule for entry names that may become file names.
#include <tqlu/security/entry_name.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The accepted names show what the rule leaves open: a leading dot, single dots between parts,
// dashes and underscores.
TEST(EntryNameTest, OnlyNamesThatStayInTheirFolderArePlain) {
    for (const std::string name :
         {"md5", "conv_identity.onnx", "d41d8cd98f00b204e9800998ecf8427e", ".hidden", "model-ipu.onnx", "x.y.z"})
        EXPECT_TRUE(tqlu::security::isPlainEntryName(name)) << name;
    // The explicit length of 8 keeps the NUL and the text after it; from the literal alone the
    // string would be "nul", a plain name.
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("a\\b"),
          std::string("../x"), std::string("x..y"), std::string("/abs"), std::string("md5\n"), std::string("tab\tname"),
          std::string("\x7f"), std::string("nul\0name", 8)})
        EXPECT_FALSE(tqlu::security::isPlainEntryName(name)) << testing::PrintToString(name);
}

} // namespace
