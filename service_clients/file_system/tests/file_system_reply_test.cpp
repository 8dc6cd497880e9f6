#include "file_system_test_support.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace file_system_test;
namespace hresult = lumora::winrt::hresult;

// One Boolean command against one reply: its value, or the code it fails with.
struct BooleanCase {
    const char* name;
    std::function<lumora::winrt::AsyncOperation<bool>(Statics&)> call;
    std::int32_t status;
    const char* reply;
    bool value;
    std::int32_t failure;
};

void PrintTo(const BooleanCase& c, std::ostream* out) {
    *out << c.name;
}

class BooleanReply : public FileSystemTest, public testing::WithParamInterface<BooleanCase> {};

TEST_P(BooleanReply, ReadsAsItsVariantSays) {
    const auto& c = GetParam();
    fake->answer(c.status, c.reply);
    auto operation = c.call(*fileSystem);
    ASSERT_EQ(failureOf(operation), c.failure);
    if (c.failure == 0) {
        EXPECT_EQ(operation.get(), c.value);
    }
}

auto exists = [](Statics& s) { return s.DirectoryExists("d"); };
auto write = [](Statics& s) { return s.WriteFileContents("f", "x", {}, {}); };
auto remove = [](Statics& s) { return s.DeleteFileSystemObject("d", true); };
auto run128 = [](Statics& s) { return s.RunPathCommand128("p"); };
auto pair32 = [](Statics& s) { return s.RunPathPairCommand32("a", "b"); };

INSTANTIATE_TEST_SUITE_P(
    Replies, BooleanReply,
    testing::Values(BooleanCase{"LenientTrue", exists, 0, R"({"result":true})", true, 0},
                    BooleanCase{"LenientFalse", exists, 0, R"({"result":false})", false, 0},
                    BooleanCase{"LenientStatusGivesFalse", exists, 1, R"({"result":true})", false, 0},
                    BooleanCase{"LenientNotJsonGivesFalse", exists, 0, "yes", false, 0},
                    BooleanCase{"LenientWithoutResultFails", exists, 0, "{}", false, hresult::jsonValueNotFound},
                    BooleanCase{"LenientResultNotBooleanFails", write, 0, R"({"result":"true"})", false,
                                hresult::illegalMethodCall},
                    BooleanCase{"StrictTrue", remove, 0, R"({"result":true})", true, 0},
                    BooleanCase{"StrictStatusGivesFalse", remove, 0x20000002, "not json", false, 0},
                    BooleanCase{"StrictNotJsonFails", remove, 0, "not json", false, hresult::invalidJsonString},
                    BooleanCase{"StrictEmptyObjectFails", remove, 0, "{}", false, hresult::jsonValueNotFound},
                    BooleanCase{"Strict128NotJsonFails", run128, 0, "", false, hresult::invalidJsonString},
                    BooleanCase{"StrictPairTrue", pair32, 0, R"({"result":true})", true, 0}),
    [](const testing::TestParamInfo<BooleanCase>& info) { return info.param.name; });

TEST_F(FileSystemTest, PathTextIsReadLeniently) {
    fake->answer(0, R"({"result":"C:\\Users\\me"})");
    EXPECT_EQ(fileSystem->GetPathText("p").get(), R"(C:\Users\me)");
    fake->answer(7, R"({"result":"x"})");
    EXPECT_EQ(fileSystem->GetPathText("p").get(), "");
    fake->answer(0, "plain");
    EXPECT_EQ(fileSystem->GetPathText("p").get(), "");
    fake->answer(0, R"({"result":1})");
    EXPECT_EQ(failureOf(fileSystem->GetPathText("p")), hresult::illegalMethodCall);
}

TEST_F(FileSystemTest, DirectoryListingIsFlatDepthFirstAndStartsWithTheDirectory) {
    fake->answer(0, R"({"result":{"path":"D","isDirectory":true,"foundSubItems":[)"
                    R"({"path":"D\\A","isDirectory":true,"foundSubItems":[{"path":"D\\A\\X","isDirectory":false}]},)"
                    R"({"path":"D\\B","isDirectory":false,"foundSubItems":[]}]}})");
    auto listing = fileSystem->EnumerateDirectory("D", false).get();
    EXPECT_EQ(listing->Path(), "D");
    EXPECT_TRUE(listing->IsDirectory());
    ASSERT_NE(listing->FoundSubItems(), nullptr);
    std::vector<std::string> paths;
    std::vector<bool> directories;
    for (const auto& item : *listing->FoundSubItems()) {
        paths.push_back(item.Path);
        directories.push_back(item.IsDirectory);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"D", R"(D\A)", R"(D\A\X)", R"(D\B)"}));
    EXPECT_EQ(directories, (std::vector<bool>{true, true, false, false}));
}

TEST_F(FileSystemTest, DirectoryListingWithoutResultStaysEmpty) {
    for (const char* reply : {"{}", "not json"}) {
        fake->answer(0, reply);
        auto listing = fileSystem->EnumerateDirectory("D", true).get();
        EXPECT_EQ(listing->Path(), "");
        EXPECT_FALSE(listing->IsDirectory());
        EXPECT_EQ(listing->FoundSubItems(), nullptr);
    }
}

TEST_F(FileSystemTest, DirectoryListingFailsOnStatusWithItAsCode) {
    fake->answer(0x20000002, R"({"result":{"path":"D","isDirectory":true}})");
    auto operation = fileSystem->EnumerateDirectory("D", true);
    ASSERT_EQ(failureOf(operation), 0x20000002);
    try {
        operation.get();
        FAIL();
    } catch (const lumora::winrt::Error& error) {
        EXPECT_EQ(error.message(), "RpcClient::ExecuteCommandWithEndpointAsync returned error");
    }
}

TEST_F(FileSystemTest, MalformedListingFailsWithoutAPartialResult) {
    const char* replies[] = {
        R"({"result":{"path":"D"}})",
        R"({"result":{"path":"D","isDirectory":true,"foundSubItems":{"path":"A","isDirectory":true}}})",
        R"({"result":{"path":"D","isDirectory":true,"foundSubItems":["A"]}})",
        R"({"result":{"path":"D","isDirectory":true,"foundSubItems":[{"isDirectory":false}]}})",
    };
    for (const char* reply : replies) {
        fake->answer(0, reply);
        EXPECT_NE(failureOf(fileSystem->EnumerateDirectory("D", false)), 0) << reply;
    }
}

// A listing whose top directory holds a chain of `depth` directories, one in the next.
std::string chainListing(int depth) {
    std::string reply = R"({"result":{"path":"D","isDirectory":true,"foundSubItems":[)";
    for (int i = 0; i < depth; ++i)
        reply += R"({"path":"d","isDirectory":true,"foundSubItems":[)";
    for (int i = 0; i < depth; ++i)
        reply += "]}";
    return reply + "]}}";
}

TEST_F(FileSystemTest, DeepListingWithinTheNestingLimitIsReadWhole) {
    fake->answer(0, chainListing(500));
    auto listing = fileSystem->EnumerateDirectory("D", true).get();
    ASSERT_NE(listing->FoundSubItems(), nullptr);
    EXPECT_EQ(listing->FoundSubItems()->size(), 501u);
}

TEST_F(FileSystemTest, RepliesNestedBeyondTheLimitAreRefusedAsMalformed) {
    fake->answer(0, chainListing(520));
    EXPECT_EQ(failureOf(fileSystem->EnumerateDirectory("D", true)), hresult::invalidJsonString);

    const std::string brackets = std::string(66000, '[') + std::string(66000, ']');
    fake->answer(0, R"({"result":{"path":"D","isDirectory":true,"foundSubItems":)" + brackets + "}}");
    EXPECT_EQ(failureOf(fileSystem->EnumerateDirectory("D", true)), hresult::invalidJsonString);

    std::string objects;
    for (int i = 0; i < 66000; ++i)
        objects += R"({"x":)";
    objects += "1" + std::string(66000, '}');
    fake->answer(0, R"({"result":{"fileVersion":"1","fileSize":"2","creationDate":"c","modifiedDate":"m",)"
                    R"("certSubject":"s","extra":)" +
                        objects + "}}");
    EXPECT_EQ(failureOf(fileSystem->GetFileSystemObject("f")), hresult::invalidJsonString);

    // Brackets inside strings are text, not nesting.
    fake->answer(0, R"({"result":{"path":")" + brackets + R"(","isDirectory":false}})");
    EXPECT_EQ(fileSystem->EnumerateDirectory("D", true).get()->Path(), brackets);
}

TEST_F(FileSystemTest, FilePropertiesAreReadWhateverTheStatus) {
    fake->answer(5, R"({"result":{"fileVersion":"1.2.3.4","fileSize":"2048","creationDate":"c",)"
                    R"("modifiedDate":"m","certSubject":"CN=TQ"}})");
    auto properties = fileSystem->GetFileSystemObject("f").get();
    EXPECT_EQ(properties->FileVersion(), "1.2.3.4");
    EXPECT_EQ(properties->FileSize(), "2048");
    EXPECT_EQ(properties->CreationDate(), "c");
    EXPECT_EQ(properties->ModifiedDate(), "m");
    EXPECT_EQ(properties->CertSubject(), "CN=TQ");
}

TEST_F(FileSystemTest, FilePropertiesNeedAllFiveStrings) {
    fake->answer(0, R"({"result":{"fileVersion":"1","fileSize":2048,"creationDate":"c","modifiedDate":"m",)"
                    R"("certSubject":"s"}})");
    EXPECT_EQ(failureOf(fileSystem->GetFileSystemObject("f")), hresult::illegalMethodCall);
    fake->answer(0, R"({"result":{"fileVersion":"1"}})");
    EXPECT_EQ(failureOf(fileSystem->GetFileSystemObject("f")), hresult::jsonValueNotFound);
    fake->answer(0, "");
    EXPECT_EQ(failureOf(fileSystem->GetFileSystemObject("f")), hresult::invalidJsonString);
}

TEST_F(FileSystemTest, FailedCallEndsTheOperationWithItsError) {
    fake->failNext(lumora::winrt::Error(hresult::rpcCallFailed, "pipe"));
    EXPECT_EQ(failureOf(fileSystem->DirectoryExists("d")), hresult::rpcCallFailed);
}

} // namespace
