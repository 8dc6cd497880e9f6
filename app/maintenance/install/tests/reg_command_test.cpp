#include "fake_services.h"
#include "reg_command.h"

#include <gtest/gtest.h>

namespace {

using install_test::splitCommandLine;
using lumora::install::quoteArgument;
using lumora::install::regAddArguments;

TEST(RegCommandTest, QuotedTextsReadBackAsExactlyOneArgument) {
    const char* texts[] = {
        "{A0B1C2D3-0000-1111-2222-333344445555}",
        "C:\\dir\\",
        "ends in two\\\\",
        "\\\\server\\share",
        "a b  c /f /d x",
        "{A}\\0{B}",
        "%SYSTEMROOT%",
        "",
    };
    for (const char* text : texts) {
        auto quoted = quoteArgument(text);
        ASSERT_TRUE(quoted) << text;
        EXPECT_EQ(splitCommandLine(*quoted), std::vector<std::string>{text}) << *quoted;
    }
}

TEST(RegCommandTest, TextsThatCouldEndTheirArgumentAreRefused) {
    const char* texts[] = {"a\" /d \"evil", "x\\\" /f", "\"", "line\nbreak", "nul\x01", "del\x7f", "c1\xc2\x85"};
    for (const char* text : texts)
        EXPECT_FALSE(quoteArgument(text)) << text;
}

TEST(RegCommandTest, AddCommandCarriesEachTextAsOneArgument) {
    auto arguments = regAddArguments("HKEY_LOCAL_MACHINE\\K\\", "Name with space", "data\\", "REG_SZ", false);
    ASSERT_TRUE(arguments);
    EXPECT_EQ(*arguments, "add \"HKEY_LOCAL_MACHINE\\K\\\\\" /f /v \"Name with space\" /t REG_SZ /d \"data\\\\\"");
    EXPECT_EQ(splitCommandLine(*arguments),
              (std::vector<std::string>{"add", "HKEY_LOCAL_MACHINE\\K\\", "/f", "/v", "Name with space", "/t", "REG_SZ",
                                        "/d", "data\\"}));

    auto defaultValue = regAddArguments("HKEY_LOCAL_MACHINE\\K", "ignored \"", "d", "REG_SZ", true);
    ASSERT_TRUE(defaultValue);
    EXPECT_EQ(*defaultValue, "add \"HKEY_LOCAL_MACHINE\\K\" /f /ve /t REG_SZ /d \"d\"");
}

TEST(RegCommandTest, AddCommandIsRefusedWhenAnyPartIsUnsafe) {
    EXPECT_FALSE(regAddArguments("HKEY_LOCAL_MACHINE\\K\"", "n", "d", "REG_SZ", false));
    EXPECT_FALSE(regAddArguments("HKEY_LOCAL_MACHINE\\K", "n\"", "d", "REG_SZ", false));
    EXPECT_FALSE(regAddArguments("HKEY_LOCAL_MACHINE\\K", "n", "d\" /f", "REG_SZ", false));
    EXPECT_FALSE(regAddArguments("HKEY_LOCAL_MACHINE\\K", "n", "d", "REG_SZ /d x", false));
}

} // namespace
