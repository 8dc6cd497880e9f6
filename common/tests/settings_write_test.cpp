#include "rinvo/settings.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using settings_test::Entries;
using settings_test::expectEntries;
using settings_test::TempDir;

TEST(SettingsWrite, CanonicalText) {
    Rinvo::Settings settings;
    settings.readString("; comments and layout are not kept\n"
                        "top   =   1\n"
                        "[B]\nb = 2\n"
                        "[A]\n"
                        "spaced = \"a b\" c \"tab\there\" \"line\nfeed\"\n"
                        "path = C:\\dir\\f.ini\n"
                        "ids = 1 \\\n 2 3 ; note\n"
                        "name =\n");
    settings.setStrings("A", "none", {});
    settings.setValuef("A", "slashes", "a\\\\\\b"); // three stored: the pair becomes one, the third stays
    EXPECT_EQ(settings.toString(), "top = 1\n"
                                   "\n[A]\n"
                                   "ids = 1 2 3\n"
                                   "name = \n"
                                   "none =\n"
                                   "path = C:\\dir\\f.ini\n"
                                   "slashes = a\\\\b\n"
                                   "spaced = \"a b\" c \"tab\there\" \"line\nfeed\"\n"
                                   "\n[B]\n"
                                   "b = 2\n");
}

TEST(SettingsWrite, EmptySectionAfterNamedOneGetsEmptyHeader) {
    Rinvo::Settings settings;
    settings.setValuef("Z", "y", "3");
    settings.setValuef("", "z", "2");
    settings.setValuef("!", "k", "1"); // sorts before the empty section's "@@"
    EXPECT_EQ(settings.toString(), "\n[!]\nk = 1\n\n[]\nz = 2\n\n[Z]\ny = 3\n");
    EXPECT_EQ(Rinvo::Settings().toString(), "");
}

TEST(SettingsWrite, QuotesValuesHoldingAnyWhitespace) {
    Rinvo::Settings settings;
    const std::string values[] = {"a\rb", "a\vb", "a\fb", "plain", "\"q\""};
    settings.setValues("S", "k", 5, values);
    EXPECT_EQ(settings.toString(), "\n[S]\nk = \"a\rb\" \"a\vb\" \"a\fb\" plain \"q\"\n");
}

const char* const kRoundTripText = "top = 0\n"
                                   "[Paths]\n"
                                   "model = C:\\models\\face det.onnx\n"
                                   "cache = \"C:\\Program Files\\x\" \\\\server\\share\n"
                                   "[Values]\n"
                                   "ids = 1 2 \\\n   3\n"
                                   "name =\n"
                                   "mixed = \"a b\" c ; comment\n"
                                   "[ Spaced ]\n"
                                   "k = v\n";

const Entries kRoundTripEntries = {
    {"@@top", {"0"}},
    {"Paths@@model", {"C:\\\\models\\\\face", "det.onnx"}},
    {"Paths@@cache", {"C:\\\\Program Files\\\\x", "\\\\\\\\server\\\\share"}},
    {"Values@@ids", {"1", "2", "3"}},
    {"Values@@name", {""}},
    {"Values@@mixed", {"a b", "c"}},
    {" Spaced @@k", {"v"}},
};

TEST(SettingsWrite, FileReadBackGivesTheSameEntries) {
    Rinvo::Settings original;
    original.readString(kRoundTripText);
    expectEntries(original, kRoundTripEntries);

    TempDir dir;
    dir.write("out.ini", std::string(10000, 'x')); // must be truncated
    ASSERT_TRUE(original.writeFile(dir.wide("out.ini")));
    EXPECT_EQ(dir.read("out.ini"), original.toString());

    const Rinvo::Settings reread(dir.wide("out.ini"));
    expectEntries(reread, kRoundTripEntries);

    Rinvo::Settings fromText;
    fromText.readString(original.toString().c_str());
    expectEntries(fromText, kRoundTripEntries);
}

TEST(SettingsWrite, NonAsciiFileName) {
    TempDir dir;
    Rinvo::Settings settings;
    settings.setValuef("S", "k", "1");
    ASSERT_TRUE(settings.writeFile(dir.wide("\xC3\x9C"
                                            "ber.ini")));
    EXPECT_EQ(dir.read("\xC3\x9C"
                       "ber.ini"),
              "\n[S]\nk = 1\n");
}

TEST(SettingsWrite, FailureIsReportedAndReturnsFalse) {
    TempDir dir;
    Rinvo::Settings settings;
    settings.setValuef("S", "k", "1");

    const std::string missingDir = dir.narrow("missing/a\"b\\c.ini");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(settings.writeFile(Rinvo::utf8ToWide(missingDir)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Could not write to settings file,\"" + dir.narrow("missing/a\\\"b\\\\c.ini") + "\"\n");

    // Opening works, writing does not: still a failure.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(settings.writeFile(L"/dev/full"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not write to settings file,\"/dev/full\"\n");
}

} // namespace
