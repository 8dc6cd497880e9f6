/*
 * Defines the settings grammar by example: which entries a text yields and which message a
 * malformed text produces. Two tables drive parameterized tests that send the same text through
 * readString and through a file, so both ways of reading must agree on the entries, while their
 * error messages may differ. The tests after the tables cover what a table row cannot express,
 * such as reading twice into one object, file names, and what remains after an error.
 */
#include "rinvo/settings.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using settings_test::Entries;
using settings_test::expectEntries;
using settings_test::TempDir;

// The message a read threw, or "" when it threw nothing.
template <typename F> std::string thrownMessage(F&& read) {
    // Only std::string is caught; an exception of another type fails the test.
    try {
        read();
    } catch (const std::string& message) {
        return message;
    }
    return {};
}

struct GrammarCase {
    // Becomes part of the test name, so it must be unique in its table and hold only letters and
    // digits.
    const char* name;
    std::string text;
    Entries expected;
};

// Backslashes in the expected values are the stored form: every one of the text doubled.
void PrintTo(const GrammarCase& c, std::ostream* out) {
    *out << c.name;
}

// Some rows follow from one another. The character right after an opening quote belongs to the
// value, even if it is a quote, so "";x gives a single quote character, ended by the semicolon.
// Further on, a semicolon ends even a quoted value: "a;b" c gives just a. A backslash followed
// only by blanks up to the line end joins the next line, but one that opens the joined line is an
// ordinary value. One that starts a word, as in \abc, is kept and stored doubled.
const GrammarCase kGrammarCases[] = {
    {"SectionsAndKeys",
     "top = 0\n[A]\nx = 1\ny = 2\n[B]\nz = 3\n",
     {{"@@top", {"0"}}, {"A@@x", {"1"}}, {"A@@y", {"2"}}, {"B@@z", {"3"}}}},
    {"LaterLineReplacesWholeList", "[A]\nk = 1 2 3\nk = 4\nm = 1\nm = 2 3\n", {{"A@@k", {"4"}}, {"A@@m", {"2", "3"}}}},
    {"SectionNamesAreExactAndCaseSensitive",
     "[S]\na = 1\n[ S ]\na = 2\n[s]\na = 3\n[a\nb]\na = 4\n",
     {{"S@@a", {"1"}}, {" S @@a", {"2"}}, {"s@@a", {"3"}}, {"a\nb@@a", {"4"}}}},
    {"CommentOrBlanksAfterSectionName", "[S] ; note\nk = 1\n[T] \t\r\nm = 2", {{"S@@k", {"1"}}, {"T@@m", {"2"}}}},
    {"EmptyAssignmentHoldsOneEmptyValue",
     "a =\nb=\nc = ;x\nd =   ",
     {{"@@a", {""}}, {"@@b", {""}}, {"@@c", {""}}, {"@@d", {""}}}},
    {"KeyEndsAtEqualSign", "k=v\n", {{"@@k", {"v"}}}},
    {"EqualSignMayFollowOnNextLine", "k\n  = v\n", {{"@@k", {"v"}}}},
    {"ValuesSplitAtBlanks", "k = a\tb  c\v d\n", {{"@@k", {"a", "b", "c", "d"}}}},
    {"Comments",
     "; c1\n   ;c2\n\n k = 1;c\nm = 1 ; c = 3\n#n = 2\n; last",
     {{"@@k", {"1"}}, {"@@m", {"1"}}, {"@@#n", {"2"}}}},
    {"QuotedValue", "k = \"a b\" c\n", {{"@@k", {"a b", "c"}}}},
    {"ValueMayFollowClosingQuote", "k = \"a b\"c\n", {{"@@k", {"a b", "c"}}}},
    {"QuotedValueSpansLines", "k = \"a\nb\" c\nm = 1", {{"@@k", {"a\nb", "c"}}, {"@@m", {"1"}}}},
    {"QuotedValueEndsAtComment", "k = \"a;b\" c\nm = 1", {{"@@k", {"a"}}, {"@@m", {"1"}}}},
    {"QuoteRightAfterOpeningQuoteBelongsToValue", "k = \"\";x\n", {{"@@k", {"\""}}}},
    {"QuotedValueEndsAtEndOfInput", "k = \"abc", {{"@@k", {"abc"}}}},
    {"BackslashesStoredTwice", R"(p = C:\dir\f.ini "a\b")", {{"@@p", {R"(C:\\dir\\f.ini)", R"(a\\b)"}}}},
    {"LineContinuation", "k = 1 2 \\\n   3\nm = 4", {{"@@k", {"1", "2", "3"}}, {"@@m", {"4"}}}},
    {"ContinuationWithBlanksAfterBackslash", "k = 1 \\ \t\n2\n", {{"@@k", {"1", "2"}}}},
    {"ContinuationOntoEmptyLine", "k = \\\n\nm = 1", {{"@@k", {""}}, {"@@m", {"1"}}}},
    {"BackslashOpeningContinuedLineIsOrdinary", "k = 1 \\\n\\\nm = 2", {{"@@k", {"1", R"(\\)"}}, {"@@m", {"2"}}}},
    {"LoneBackslashIsAValue", R"(k = \ x)", {{"@@k", {R"(\\)", "x"}}}},
    {"BackslashBeforeComment", "k = a \\;c\nm = b \\ ;c\n", {{"@@k", {"a"}}, {"@@m", {"b"}}}},
    {"BackslashStartsToken", R"(k = \abc \\d \"q)", {{"@@k", {R"(\\abc)", R"(\\\\d)", R"(\\"q)"}}}},
    {"BackslashAtEndOfInput", "k = a \\", {{"@@k", {"a"}}}},
    {"CarriageReturnIsBlank", "[S]\r\nk = 1 2\r\nm =\r\n", {{"S@@k", {"1", "2"}}, {"S@@m", {""}}}},
    {"EmptyHeaderIsEmptySection", "[S]\na = 1\n[]\nb = 2\n", {{"S@@a", {"1"}}, {"@@b", {"2"}}}},
};

class SettingsGrammar : public testing::TestWithParam<GrammarCase> {};

// readString takes a zero-terminated text, so a table entry must not contain a zero byte.
TEST_P(SettingsGrammar, FromString) {
    Rinvo::Settings settings;
    ASSERT_TRUE(settings.readString(GetParam().text.c_str()));
    expectEntries(settings, GetParam().expected);
}

TEST_P(SettingsGrammar, FromFile) {
    TempDir dir;
    // This goes through the constructor, which must read just as readString does.
    const Rinvo::Settings settings(dir.write("case.ini", GetParam().text));
    expectEntries(settings, GetParam().expected);
}

// The generator replaces the default numbering, so a failing test shows the name of its row.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsGrammar, testing::ValuesIn(kGrammarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsRead, ReadingAddsToWhatIsThere) {
    Rinvo::Settings settings;
    settings.readString("a = 1\n[S]\nb = 2 3\n");
    TempDir dir;
    // A second read merges into the object by key: b loses both old values to the single 4, a
    // stays and c is added.
    settings.readFile(dir.write("more.ini", "[S]\nb = 4\nc = 5\n"));
    expectEntries(settings, {{"@@a", {"1"}}, {"S@@b", {"4"}}, {"S@@c", {"5"}}});
}

TEST(SettingsRead, KeyBeforeAnySectionIsFoundWithEmptySection) {
    Rinvo::Settings settings;
    settings.readString("version = 3\n[S]\nversion = 4\n");
    int version = 0;
    // The section version = 4 belongs to S; the empty section name finds only the entry above the
    // first header.
    EXPECT_TRUE(settings.getInt("", "version", version, false));
    EXPECT_EQ(version, 3);
}

TEST(SettingsRead, NonAsciiFileName) {
    TempDir dir;
    // The literal is split because b and e are hex digits: written in one piece, they would be
    // swallowed by the escape \x9C.
    const Rinvo::Settings settings(dir.write("\xC3\x9C"
                                             "ber.ini",
                                             "k = 1\n"));
    expectEntries(settings, {{"@@k", {"1"}}});
}

// The two ways of reading word their errors differently, so each row carries both messages.
struct ErrorCase {
    const char* name;
    std::string text;
    std::string fileMessage; // "%PATH%" stands for the file's path
    std::string stringMessage;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

// The character position counts from 0 over the whole text. In "k = 1\n[S] x\n" the first line
// takes 0 to 5, the header 6 to 8 and the blank 9, so the junk x is at 10. A section name that is
// never closed runs across line breaks to the end of the input. A byte order mark is neither blank
// nor bracket, so it starts a key that takes in [S], and the next line then lacks the expected
// equal sign.
const ErrorCase kErrorCases[] = {
    {"UnclosedSection", "k = 1\n[ab\ncd", R"(Error reading section name "ab
cd" in settings file "%PATH%".)",
     R"(Error reading section name "ab
cd" in settings string.)"},
    {"JunkAfterSection", "k = 1\n[S] x\n", "Format error in settings file.",
     "Format error in settings file, junk after section name. Character position 10"},
    {"JunkAfterSectionBlanks", "[S]\t \"", "Format error in settings file.",
     "Format error in settings file, junk after section name. Character position 5"},
    {"LineStartsWithEqualSign", "= 1\n", R"(Error reading setting in section "" of settings file "%PATH%".)",
     R"(Error reading setting in section "" of settings string.)"},
    {"LineStartsWithEqualSignInSection", "[S]\nk = 1\n  = 1\n",
     R"(Error reading setting in section "S" of settings file "%PATH%".)",
     R"(Error reading setting in section "S" of settings string.)"},
    {"KeyAloneOnLastLine", "k", R"(Missing equal sign for setting "@@k".)", R"(Missing equal sign for setting "@@k".)"},
    {"KeyThenComment", "[S]\nk ; x\n", R"(Missing equal sign for setting "S@@k".)",
     R"(Missing equal sign for setting "S@@k".)"},
    {"KeyDirectlyFollowedByComment", "k;x = 1\n", R"(Missing equal sign for setting "@@k".)",
     R"(Missing equal sign for setting "@@k".)"},
    {"KeyThenWord", "[S]\nk x = 1\n", R"(Missing equal sign for setting "S@@k".)",
     R"(Missing equal sign for setting "S@@k".)"},
    {"ByteOrderMarkIsNotSkipped", "\xEF\xBB\xBF[S]\nk = 1\n", "Missing equal sign for setting \"@@\xEF\xBB\xBF[S]\".",
     "Missing equal sign for setting \"@@\xEF\xBB\xBF[S]\"."},
};

class SettingsErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(SettingsErrors, FromString) {
    Rinvo::Settings settings;
    EXPECT_EQ(thrownMessage([&] { settings.readString(GetParam().text.c_str()); }), GetParam().stringMessage);
}

TEST_P(SettingsErrors, FromFile) {
    TempDir dir;
    const std::wstring path = dir.write("bad.ini", GetParam().text);
    std::string expected = GetParam().fileMessage;
    // Not all file messages contain a path. The 6 is the length of the placeholder, and the real
    // path is known only once the temporary folder exists.
    if (const size_t at = expected.find("%PATH%"); at != std::string::npos)
        expected.replace(at, 6, dir.narrow("bad.ini"));

    Rinvo::Settings settings;
    // The constructor and readFile must fail alike; a constructor that throws leaves no object
    // behind.
    EXPECT_EQ(thrownMessage([&] { settings.readFile(path); }), expected);
    EXPECT_EQ(thrownMessage([&] { Rinvo::Settings fromFile(path); }), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsErrors, testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsRead, EmptyStringIsRejected) {
    Rinvo::Settings settings;
    EXPECT_EQ(thrownMessage([&] { settings.readString(""); }), "Setting string must not be empty.");
    // A null pointer is treated like an empty text instead of being read.
    EXPECT_EQ(thrownMessage([&] { settings.readString(nullptr); }), "Setting string must not be empty.");
}

TEST(SettingsRead, UnreadableFile) {
    TempDir dir;
    // The name "." leads to the folder itself. Linux lets a program open a folder for reading but
    // not read from it, so a successful open alone does not prove that the file is readable.
    for (const std::string name : {"missing.ini", "."}) {
        const std::string expected = "Could not read from settings file \"" + dir.narrow(name) + "\".";
        Rinvo::Settings settings;
        EXPECT_EQ(thrownMessage([&] { settings.readFile(dir.wide(name)); }), expected);
        EXPECT_EQ(thrownMessage([&] { Rinvo::Settings fromFile(dir.wide(name)); }), expected);
    }
}

TEST(SettingsRead, EntriesBeforeTheBadLineStay) {
    Rinvo::Settings settings;
    // Reading stores each setting as it goes, so a and b survive the error at "= 3", and c, which
    // follows it, is not reached. Callers that need all or nothing can use mergeString.
    EXPECT_NE(thrownMessage([&] { settings.readString("a = 1\n[S]\nb = 2\n= 3\nc = 4\n"); }), "");
    expectEntries(settings, {{"@@a", {"1"}}, {"S@@b", {"2"}}});
}

} // namespace
