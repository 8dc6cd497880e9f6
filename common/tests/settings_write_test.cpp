/*
 * Checks the text that Settings writes and that a saved file reads back as the same entries.
 * toString gives a canonical form with sorted sections and keys, and writeFile puts that text in a
 * file. The round-trip tests parse a text, confirm the entries, save them and compare again after
 * a fresh read. Settings that no written form could bring back make writeFile return false, print
 * the reason and leave the existing file alone.
 */
#include "rinvo/settings.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using settings_test::Entries;
using settings_test::expectEntries;
using settings_test::TempDir;

TEST(SettingsWrite, CanonicalText) {
    Rinvo::Settings settings;
    // The sections are given out of order and the values use tabs, line breaks and a continuation,
    // so the output shows what is normalized: A comes before B, keys are sorted, and the three ids
    // end up on one line.
    settings.readString("; comments and layout are not kept\n"
                        "top   =   1\n"
                        "[B]\nb = 2\n"
                        "[A]\n"
                        "spaced = \"a b\" c \"tab\there\" \"line\nfeed\"\n"
                        "path = C:\\dir\\f.ini\n"
                        "ids = 1 \\\n 2 3 ; note\n"
                        "name =\n");
    // An empty list is written as "none =", while one empty value is written as "name = " with a
    // trailing blank.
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
    // Entries are ordered by their composite key, and "!" comes before "@". The entries without a
    // section can omit their header only at the top of the text. After [!] they need the empty
    // header [], or z would be read back as part of section "!".
    settings.setValuef("!", "k", "1"); // sorts before the empty section's "@@"
    EXPECT_EQ(settings.toString(), "\n[!]\nk = 1\n\n[]\nz = 2\n\n[Z]\ny = 3\n");
    EXPECT_EQ(Rinvo::Settings().toString(), "");
}

TEST(SettingsWrite, QuotesValuesHoldingAnyWhitespace) {
    Rinvo::Settings settings;
    // Whitespace of several kinds separates unquoted values when read; a\vb without quotes would
    // come back as two values. The word plain shows that quotes are added only where needed.
    const std::string values[] = {"a\rb", "a\vb", "a\fb", "plain", "\"q\""};
    settings.setValues("S", "k", 5, values);
    EXPECT_EQ(settings.toString(), "\n[S]\nk = \"a\rb\" \"a\vb\" \"a\fb\" plain \"q\"\n");
}

// The unquoted model path contains a blank and therefore reads as two values, while the quoted
// cache path stays whole.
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

// Backslashes are in stored form, doubled once by the reader and once more by the C++ literal: the
// two before server in the text become four in memory and eight here.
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
    // Confirms the starting point, so a later mismatch can only come from writing or rereading.
    expectEntries(original, kRoundTripEntries);

    TempDir dir;
    // The old content is longer than the new text, so anything not cut off would remain at the end
    // of the file.
    dir.write("out.ini", std::string(10000, 'x')); // must be truncated
    ASSERT_TRUE(original.writeFile(dir.wide("out.ini")));
    EXPECT_EQ(dir.read("out.ini"), original.toString());

    const Rinvo::Settings reread(dir.wide("out.ini"));
    expectEntries(reread, kRoundTripEntries);

    Rinvo::Settings fromText;
    // The text of toString must be as readable as the file, without a detour through the disk.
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

    // The folder "missing" does not exist, so opening fails. The quote and the backslash in the
    // name show that the message escapes both: a"b\c.ini is printed as a\"b\\c.ini.
    const std::string missingDir = dir.narrow("missing/a\"b\\c.ini");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(settings.writeFile(Rinvo::utf8ToWide(missingDir)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Could not write to settings file,\"" + dir.narrow("missing/a\\\"b\\\\c.ini") + "\"\n");

    // Opening works, writing does not: still a failure.
    testing::internal::CaptureStdout();
    // On Linux this device can be opened but refuses all data as if the disk were full. Short text
    // sits in a stream buffer until it is flushed, so success can be judged only after the flush.
    EXPECT_FALSE(settings.writeFile(L"/dev/full"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not write to settings file,\"/dev/full\"\n");
}

// A read-modify-write must keep every setting: what the plain form would change is
// written in another form the reader takes.
struct SurvivingCase {
    // Serves as the test name as well, so it must be unique and hold only letters and digits.
    const char* what;
    const char* text;
    Entries entries;

    friend void PrintTo(const SurvivingCase& c, std::ostream* out) { *out << c.what; }
};

class SettingsSurviveASave : public testing::TestWithParam<SurvivingCase> {};

TEST_P(SettingsSurviveASave, WrittenAndReadBackUnchanged) {
    const SurvivingCase& c = GetParam();
    Rinvo::Settings original;
    original.readString(c.text);
    // Guards the case itself: the text must parse to the listed entries before saving is put to
    // the test.
    expectEntries(original, c.entries);

    TempDir dir;
    ASSERT_TRUE(original.writeFile(dir.wide("out.ini")));
    Rinvo::Settings reread;
    // If the saved text cannot be read, the failure shows what was written.
    EXPECT_NO_THROW(reread.readFile(dir.wide("out.ini"))) << dir.read("out.ini");
    expectEntries(reread, c.entries);
}

// The line n = 1 after a tricky value shows whether that value spills into the next line, as a
// backslash written bare at the line end would by joining the two. A quote alone needs the form
// """, since the character after an opening quote is taken literally. For sections containing @@,
// the composite key can be split in more than one place: cutting "a@@ b@@k" at the first @@ gives
// the key " b@@k", which cannot be written, so the section has to be "a@@ b".
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsSurviveASave,
    testing::Values(
        SurvivingCase{"QuoteAlone", "k = \"\"\"\nn = 1\n", {{"@@k", {"\""}}, {"@@n", {"1"}}}},
        SurvivingCase{"LeadingQuote", "k = \"\"ab\" x\nn = 1\n", {{"@@k", {"\"ab", "x"}}, {"@@n", {"1"}}}},
        SurvivingCase{"QuoteInside", "k = a\"b\nn = 1\n", {{"@@k", {"a\"b"}}, {"@@n", {"1"}}}},
        SurvivingCase{"LoneBackslashLast", "k = a \"\\\"\nn = 1\n", {{"@@k", {"a", "\\\\"}}, {"@@n", {"1"}}}},
        SurvivingCase{"LoneBackslashFirst", "k = \\ a\nn = 1\n", {{"@@k", {"\\\\", "a"}}, {"@@n", {"1"}}}},
        SurvivingCase{"TrailingBackslash", "k = ab\\\nn = 1\n", {{"@@k", {"ab\\\\"}}, {"@@n", {"1"}}}},
        SurvivingCase{"LeadingSemicolon", "k = \";x\"\nn = 1\n", {{"@@k", {";x"}}, {"@@n", {"1"}}}},
        SurvivingCase{"LeadingHash", "k = #x\nn = 1\n", {{"@@k", {"#x"}}, {"@@n", {"1"}}}},
        SurvivingCase{"SectionWithAtAt", "[a@@b]\nk = 1\n", {{"a@@b@@k", {"1"}}}},
        SurvivingCase{
            "SectionWithAtAtAndSpace", "[a@@ b]\nk = 1\n[a]\nz = 2\n", {{"a@@ b@@k", {"1"}}, {"a@@z", {"2"}}}},
        SurvivingCase{"SectionThatWouldSplitBadly", "[x@@y z]\nk = 1\n", {{"x@@y z@@k", {"1"}}}},
        SurvivingCase{"SectionWithBracket", "[s@@[t]\nk = 1\n", {{"s@@[t@@k", {"1"}}}}),
    [](const testing::TestParamInfo<SurvivingCase>& info) { return std::string(info.param.what); });

// What no form brings back is refused: the file keeps what it held.
TEST(SettingsWrite, RefusesSettingsThatCannotReadBack) {
    struct Case {
        const char* what;
        std::string section;
        std::string key;
        std::vector<std::string> values;
    };
    // Each row breaks a rule of the reader. An empty value has no quoted form, because the second
    // quote of "" would belong to the value. Text with a blank needs quotes, but a quote inside
    // would end it early. A semicolon ends even a quoted value, a blank ends a key, a line
    // starting with an equal sign is an error, a key starting with [ looks like a header, and ]
    // closes a section name.
    const Case cases[] = {
        {"trailing empty value", "S", "k", {"a", ""}},        {"leading empty value", "S", "k", {"", "a"}},
        {"quote after whitespace", "S", "k", {"say \"hi\""}}, {"semicolon inside", "S", "k", {"a;b"}},
        {"key with a space", "S", "two words", {"1"}},        {"empty key", "S", "", {"1"}},
        {"key opening a section", "S", "[k", {"1"}},          {"section with a bracket", "a]b", "k", {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rinvo::Settings settings;
        // This setting could be saved on its own; one that cannot read back stops the whole file.
        settings.setValuef("Good", "kept", "1");
        settings.setStrings(c.section, c.key, c.values);
        TempDir dir;
        dir.write("user.ini", "old");
        testing::internal::CaptureStdout();
        EXPECT_FALSE(settings.writeFile(dir.wide("user.ini")));
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find("\"" + c.section + "@@" + c.key + "\" cannot be written so that it reads back the same"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("Could not write to settings file,"), std::string::npos) << said;
        // The old content survives, so the check has to happen before the file is opened for
        // writing, which would truncate it.
        EXPECT_EQ(dir.read("user.ini"), "old");
    }

    // The trailing empty value of a file read as it was.
    Rinvo::Settings fromText;
    // A quote opened at the very end of the input yields an empty value. No other position allows
    // that, so a text that reads fine can still be refused when saved.
    fromText.readString("k = a \"");
    expectEntries(fromText, {{"@@k", {"a", ""}}});
    TempDir dir;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(fromText.writeFile(dir.wide("user.ini")));
    // Ends the capture started above; the output itself is not checked here.
    testing::internal::GetCapturedStdout();
}

} // namespace
