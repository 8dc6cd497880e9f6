#include "file_system_test_support.h"

#include <functional>

namespace {

using namespace file_system_test;

struct RequestCase {
    const char* name;
    std::function<void(Statics&)> call;
    std::int32_t code;
    const char* request;
};

void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

class FileSystemRequest : public FileSystemTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(FileSystemRequest, SendsTheCommandCodeAndExactTextOnTheStaticRoad) {
    GetParam().call(*fileSystem);
    auto calls = fake->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, lumora::rpc::CallKind::ExecuteCommandWithEndpointAsync);
    EXPECT_EQ(calls[0].service, "FileSystemService");
    EXPECT_EQ(calls[0].code, GetParam().code);
    EXPECT_EQ(calls[0].request, GetParam().request);
    EXPECT_TRUE(calls[0].hasProgress);
}

INSTANTIATE_TEST_SUITE_P(
    Statics, FileSystemRequest,
    testing::Values(
        RequestCase{"DirectoryExists", [](Statics& s) { s.DirectoryExists(R"(C:\ProgramData\TQ)"); }, 2,
                    R"({"path":"C:\\ProgramData\\TQ"})"},
        RequestCase{"GetPathText", [](Statics& s) { s.GetPathText("p"); }, 4, R"({"path":"p"})"},
        RequestCase{"WriteFileContents",
                    [](Statics& s) {
                        s.WriteFileContents("p", "line \"1\"\n", sdk::TextEncodingsNative{1}, sdk::WriteModeNative{2});
                    },
                    8, R"({"path":"p","writeContents":"line \"1\"\n","encoding":1,"writeMode":2})"},
        RequestCase{
            "WriteFileContentsNegativeEnum",
            [](Statics& s) { s.WriteFileContents("p", "", sdk::TextEncodingsNative{-1}, sdk::WriteModeNative{0}); }, 8,
            R"({"path":"p","writeContents":"","encoding":-1,"writeMode":0})"},
        RequestCase{"EnumerateDirectoryFlagFirst", [](Statics& s) { s.EnumerateDirectory("d", true); }, 16,
                    R"({"doRecursiveSearch":true,"path":"d"})"},
        RequestCase{"RunPathCommand128", [](Statics& s) { s.RunPathCommand128("p"); }, 128, R"({"path":"p"})"},
        RequestCase{"RunPathPairCommand32", [](Statics& s) { s.RunPathPairCommand32("a", "b"); }, 32,
                    R"({"path":"a","dstpath":"b"})"},
        RequestCase{"RunPathPairCommand512", [](Statics& s) { s.RunPathPairCommand512("a", ""); }, 512,
                    R"({"path":"a","dstpath":""})"},
        RequestCase{"DeleteWithParent", [](Statics& s) { s.DeleteFileSystemObject("C:\\old", true); }, 256,
                    R"({"path":"C:\\old","deleteParentObject":true})"},
        RequestCase{"GetFileSystemObject", [](Statics& s) { s.GetFileSystemObject(""); }, 64, R"({"path":""})"}),
    [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

} // namespace
