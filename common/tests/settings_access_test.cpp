/*
 * Pins what Settings returns and stores when its getters, setters, removals, merges and updates
 * are called. The getter tests share a fixture whose section N holds one awkward value per key,
 * while the later tests build their own object and compare its whole content through
 * expectEntries. The last argument of a getter chooses how failure shows: true makes it return
 * false, false makes it throw a std::string, which thrownMessage turns into a comparable text. The
 * closing test repeats reads and writes under a locale with a decimal comma.
 */
#include "rinvo/settings.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using settings_test::Entries;
using settings_test::expectEntries;
using settings_test::TempDir;

// Returns the thrown std::string, or an empty string when the call returns normally. Other
// exception types are not caught here, so they reach the test framework and fail the test.
template <typename F> std::string thrownMessage(F&& call) {
    try {
        call();
    } catch (const std::string& message) {
        return message;
    }
    return {};
}

class SettingsAccess : public testing::Test {
protected:
    void SetUp() override {
        // The last letter of the wide value is spelled \x65 because a hex escape takes in as many
        // hex digits as follow: a plain e after \x9F would become part of that escape.
        settings.readString("[N]\n"
                            "int = 42\nneg = -7\npartial = 12abc\nword = abc\nfrac = 2.9\n"
                            "huge = 99999999999\ntiny = -99999999999\npadded = \"  5\"\n"
                            "list = a b c\nempty =\ndoubles = 0.8 1e-3 -2.5\n"
                            "wide = Gr\xC3\xBC\xC3\x9F\x65\nbad = \xFF\npath = C:\\dir\n");
        // These two entries go in through setters because the text form gives at least one value
        // per key: "empty =" reads as a single empty value, not as a list without values. The
        // holes list has empty values both between and after the filled ones.
        const std::string holes[] = {"1", "", "2", ""};
        settings.setValues("N", "holes", 4, holes);
        settings.setStrings("N", "none", {});
    }
    Rinvo::Settings settings;
};

TEST_F(SettingsAccess, IntegersConvertLikeAtoi) {
    // Conversion takes the leading number and ignores the rest, so 12abc gives 12 and 2.9 gives 2.
    // Text without a number gives 0, numbers out of range stop at INT_MAX or INT_MIN, and a list
    // converts its first value, here "a", to 0.
    const std::pair<const char*, int> cases[] = {{"int", 42},       {"neg", -7},       {"partial", 12},
                                                 {"word", 0},       {"frac", 2},       {"padded", 5},
                                                 {"huge", INT_MAX}, {"tiny", INT_MIN}, {"list", 0}};
    for (const auto& [key, expected] : cases) {
        // Starting at -1 proves that an expected 0 was really written by the getter.
        int value = -1;
        // Text that is no number still counts as a successful read; only a missing value is a
        // failure.
        EXPECT_TRUE(settings.getInt("N", key, value, false)) << key;
        EXPECT_EQ(value, expected) << key;
    }
}

TEST_F(SettingsAccess, FloatingPointConvertsLikeAtof) {
    // Of the list 0.8 1e-3 -2.5 a scalar getter reads just the first value.
    double value = -1;
    EXPECT_TRUE(settings.getDouble("N", "doubles", value, false));
    EXPECT_DOUBLE_EQ(value, 0.8);
    EXPECT_TRUE(settings.getDouble("N", "partial", value, false));
    EXPECT_DOUBLE_EQ(value, 12.0);
    EXPECT_TRUE(settings.getDouble("N", "word", value, false));
    EXPECT_DOUBLE_EQ(value, 0.0);
    float single = -1;
    EXPECT_TRUE(settings.getFloat("N", "frac", single, false));
    EXPECT_FLOAT_EQ(single, 2.9f);
}

TEST_F(SettingsAccess, StringsAreTheStoredForm) {
    std::string value;
    EXPECT_TRUE(settings.getString("N", "list", value, false));
    EXPECT_EQ(value, "a");
    EXPECT_TRUE(settings.getString("N", "path", value, false));
    // Getters return backslashes as they are held, doubled: the single one in C:\dir comes back as
    // two. Code that uses such a value as a path has to expect this.
    EXPECT_EQ(value, "C:\\\\dir");
    EXPECT_TRUE(settings.getString("N", "empty", value, false));
    EXPECT_EQ(value, "");
}

TEST_F(SettingsAccess, GetValuesCopiesOrNamesTheFirstMissingValue) {
    std::string values[4];
    // The count is how many values the caller needs, and it must not exceed the room in the array.
    EXPECT_TRUE(settings.getValues("N", "list", 3, values, false));
    EXPECT_EQ((std::vector<std::string>(values, values + 3)), (std::vector<std::string>{"a", "b", "c"}));

    std::string partial[4] = {"x", "x", "x", "x"};
    // Value numbers in messages count from 1, so asking for 4 of the 3 values a b c names value 4.
    // The file name is empty because this object was filled from a string.
    EXPECT_EQ(thrownMessage([&] { settings.getValues("N", "list", 4, partial, false); }),
              R"(Could not read setting value 4 for setting "list" ("N" section) from settings file "".)");
    EXPECT_EQ(partial[2], "c") << "values before the missing one are copied";
    EXPECT_EQ(partial[3], "x");
    EXPECT_FALSE(settings.getValues("N", "list", 4, partial, true));

    std::string holes[4];
    EXPECT_TRUE(settings.getValues("N", "holes", 4, holes, false));
    EXPECT_EQ(holes[1], "") << "empty values count";

    double numbers[4] = {};
    EXPECT_TRUE(settings.getDoubleArray("N", "doubles", 3, numbers, false));
    EXPECT_DOUBLE_EQ(numbers[1], 1e-3);
    EXPECT_DOUBLE_EQ(numbers[2], -2.5);
    // The numeric array getter words a short list just like getValues does.
    EXPECT_EQ(thrownMessage([&] { settings.getDoubleArray("N", "doubles", 4, numbers, false); }),
              R"(Could not read setting value 4 for setting "doubles" ("N" section) from settings file "".)");
}

TEST_F(SettingsAccess, EmptyValueListHasNoFirstValue) {
    std::string value = "kept";
    // The key exists but its list is empty, so the message complains about value 1. A key that
    // does not exist gets the shorter message without a value number, as
    // MissingSettingIsAReadError shows.
    EXPECT_EQ(thrownMessage([&] { settings.getString("N", "none", value, false); }),
              R"(Could not read setting value 1 for setting "none" ("N" section) from settings file "".)");
    EXPECT_FALSE(settings.getString("N", "none", value, true));
    EXPECT_EQ(value, "kept");
}

TEST_F(SettingsAccess, ListGettersSkipEmptyValues) {
    // The old element shows whether a getter replaces or extends its output. From the values "1",
    // "", "2", "" only the two filled ones are delivered.
    std::vector<std::string> list = {"old"};
    EXPECT_TRUE(settings.getList("N", "holes", list, false));
    EXPECT_EQ(list, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(settings.getList("N", "empty", list, false));
    EXPECT_TRUE(list.empty()) << "getList clears first";

    // Unlike getList, the numeric list getters keep what the vector held, so a caller that reuses
    // a vector must clear it first.
    std::vector<int> ints = {9};
    EXPECT_TRUE(settings.getInts("N", "holes", ints, false));
    EXPECT_EQ(ints, (std::vector<int>{9, 1, 2})) << "getInts appends";
    // A lone empty value is a successful read that adds nothing, so the size stays at 3.
    EXPECT_TRUE(settings.getInts("N", "empty", ints, false));
    EXPECT_EQ(ints.size(), 3u);

    std::vector<float> floats = {9.f};
    EXPECT_TRUE(settings.getFloats("N", "doubles", floats, false));
    EXPECT_EQ(floats, (std::vector<float>{9.f, 0.8f, 1e-3f, -2.5f}));
}

TEST_F(SettingsAccess, GetDoublesOverwritesWithoutGrowing) {
    // The size of the vector is the capacity: values are written from the front and the vector is
    // never resized. The two filled values of holes replace two of the four sevens and leave the
    // others.
    std::vector<double> doubles(4, 7.0);
    EXPECT_TRUE(settings.getDoubles("N", "holes", doubles, false));
    EXPECT_EQ(doubles, (std::vector<double>{1, 2, 7, 7}));

    // With room for two, the third value -2.5 is dropped and the call still succeeds.
    std::vector<double> shortOne(2, 7.0);
    EXPECT_TRUE(settings.getDoubles("N", "doubles", shortOne, false));
    EXPECT_EQ(shortOne, (std::vector<double>{0.8, 1e-3})) << "never written past its end";
    // An empty vector has no room at all, so the read succeeds and delivers nothing. Callers must
    // size the vector before the call.
    std::vector<double> none;
    EXPECT_TRUE(settings.getDoubles("N", "doubles", none, false));
    EXPECT_TRUE(none.empty());
}

TEST_F(SettingsAccess, WideStrings) {
    std::wstring value;
    EXPECT_TRUE(settings.getWString("N", "wide", value, false));
    EXPECT_EQ(value, L"Gr\u00fc\u00dfe");
    // The byte FF cannot occur in UTF-8, so the conversion fails. This error is a
    // std::range_error, not the std::string thrown for missing settings, and a caller that catches
    // only strings would miss it.
    EXPECT_THROW(settings.getWString("N", "bad", value, false), std::range_error);

    // This getter empties its output on failure, both quiet and loud, while the getters in the
    // next test leave theirs alone. That is why it does not appear in that test's table.
    value = L"stale";
    EXPECT_FALSE(settings.getWString("N", "absent", value, true));
    EXPECT_EQ(value, L"") << "a failed read empties the output";
    value = L"stale";
    EXPECT_NE(thrownMessage([&] { settings.getWString("N", "absent", value, false); }), "");
    EXPECT_EQ(value, L"");

    // Wide text is stored as UTF-8: the first letter becomes C3 85 and the euro sign E2 82 AC.
    settings.setWString("W", "name", L"\u00c5sa \u20ac");
    std::string stored;
    settings.getString("W", "name", stored, false);
    EXPECT_EQ(stored, "\xC3\x85sa \xE2\x82\xAC");
}

// Every getter on a missing setting: the message when loud, false and an untouched output when quiet.
TEST_F(SettingsAccess, MissingSettingIsAReadError) {
    // Pairs one getter call with a check of the variable it writes to. Both are lambdas that
    // capture the locals of the test by reference, so those must be declared before the table and
    // outlive it.
    struct Probe {
        const char* name;
        std::function<bool(bool quiet)> call;
        std::function<bool()> outputUntouched;
    };
    std::string text = "t";
    int number = 5;
    float single = 5;
    double dbl = 5;
    std::string strings[1] = {"t"};
    double doubles[1] = {5};
    std::vector<std::string> list = {"t"};
    std::vector<int> ints = {5};
    std::vector<float> floats = {5};
    std::vector<double> vec = {5};
    const char* s = "N";
    const char* k = "absent";
    // For the vectors that a getter could clear or extend, a size still at 1 is the proof. This
    // includes getList, which clears its output only once the setting is found.
    const Probe probes[] = {
        {"getValues", [&](bool q) { return settings.getValues(s, k, 1, strings, q); },
         [&] { return strings[0] == "t"; }},
        {"getString", [&](bool q) { return settings.getString(s, k, text, q); }, [&] { return text == "t"; }},
        {"getInt", [&](bool q) { return settings.getInt(s, k, number, q); }, [&] { return number == 5; }},
        {"getFloat", [&](bool q) { return settings.getFloat(s, k, single, q); }, [&] { return single == 5; }},
        {"getDouble", [&](bool q) { return settings.getDouble(s, k, dbl, q); }, [&] { return dbl == 5; }},
        {"getDoubleArray", [&](bool q) { return settings.getDoubleArray(s, k, 1, doubles, q); },
         [&] { return doubles[0] == 5; }},
        {"getList", [&](bool q) { return settings.getList(s, k, list, q); }, [&] { return list.size() == 1; }},
        {"getInts", [&](bool q) { return settings.getInts(s, k, ints, q); }, [&] { return ints.size() == 1; }},
        {"getFloats", [&](bool q) { return settings.getFloats(s, k, floats, q); }, [&] { return floats.size() == 1; }},
        {"getDoubles", [&](bool q) { return settings.getDoubles(s, k, vec, q); }, [&] { return vec[0] == 5; }},
    };
    // The quiet call and its output check come first, then the same getter is made to throw.
    for (const auto& probe : probes) {
        EXPECT_FALSE(probe.call(true)) << probe.name;
        EXPECT_TRUE(probe.outputUntouched()) << probe.name;
        EXPECT_EQ(thrownMessage([&] { probe.call(false); }),
                  R"(Could not read setting "absent" ("N" section) from settings file "".)")
            << probe.name;
    }
}

TEST(SettingsAccessFile, MessagesNameTheFileOfTheConstructor) {
    TempDir dir;
    // The constructor takes the wide path that write returns, while messages carry the narrow form
    // of the same path.
    const Rinvo::Settings settings(dir.write("named.ini", "[S]\nk = 1\n"));
    int value = 0;
    EXPECT_EQ(thrownMessage([&] { settings.getInt("S", "x", value, false); }),
              "Could not read setting \"x\" (\"S\" section) from settings file \"" + dir.narrow("named.ini") + "\".");
    // Section "s" does not match "S", and the message repeats the name as the caller spelled it.
    EXPECT_EQ(thrownMessage([&] { settings.getInt("s", "k", value, false); }),
              "Could not read setting \"k\" (\"s\" section) from settings file \"" + dir.narrow("named.ini") + "\".")
        << "lookup is case-sensitive";
}

TEST(SettingsSetters, ReplaceTheWholeList) {
    Rinvo::Settings settings;
    // Each key starts with three values, so a setter that overwrote only the front of the list
    // would leave a visible remainder.
    settings.readString("[S]\na = 1 2 3\nb = 1 2 3\nc = 1 2 3\nd = 1 2 3\ne = 1 2 3\nf = 1 2 3\n");
    const std::string two[] = {"x", ""};
    // Numbers are stored as text with six significant digits: 1234567 becomes 1.23457e+06 and a
    // third becomes 0.333333. Reading such a value back gives the rounded number.
    const double doubles[] = {0.5, 1e-7, 1234567, 2, -0.25};
    const float floats[] = {0.1f, 3.f};
    EXPECT_TRUE(settings.setValues("S", "a", 2, two));
    // With no further arguments the text is stored as it stands, percent signs included.
    EXPECT_TRUE(settings.setValuef("S", "b", "%d 100%"));
    EXPECT_TRUE(settings.setDouble("S", "c", 1.0 / 3));
    EXPECT_TRUE(settings.setDoubles("S", "d", 5, doubles));
    EXPECT_TRUE(settings.setFloats("S", "e", 2, floats));
    // An empty list empties the setting but keeps its key, so the entry is still expected below.
    EXPECT_TRUE(settings.setStrings("S", "f", {}));
    // Neither section T nor its key exists yet; setting a value creates both.
    EXPECT_TRUE(settings.setValuef("T", "new", "v"));
    expectEntries(settings, {{"S@@a", {"x", ""}},
                             {"S@@b", {"%d 100%"}},
                             {"S@@c", {"0.333333"}},
                             {"S@@d", {"0.5", "1e-07", "1.23457e+06", "2", "-0.25"}},
                             {"S@@e", {"0.1", "3"}},
                             {"S@@f", {}},
                             {"T@@new", {"v"}}});
}

TEST(SettingsRemove, KeyAndSection) {
    Rinvo::Settings settings;
    // The names BA, AB and "A " all contain an A. They catch a removal that matches only the start
    // or end of a section name, or trims blanks from it.
    settings.readString("top = 0\n[A]\nx = 1\ny = 2\n[BA]\nx = 3\n[AB]\nx = 4\n[A ]\nx = 5\n");
    EXPECT_TRUE(settings.removeKey("A", "y"));
    // Removing a key that is not there counts as success and changes nothing.
    EXPECT_TRUE(settings.removeKey("A", "absent"));
    expectEntries(settings, {{"@@top", {"0"}}, {"A@@x", {"1"}}, {"BA@@x", {"3"}}, {"AB@@x", {"4"}}, {"A @@x", {"5"}}});

    EXPECT_TRUE(settings.removeSection("A"));
    expectEntries(settings, {{"@@top", {"0"}}, {"BA@@x", {"3"}}, {"AB@@x", {"4"}}, {"A @@x", {"5"}}});
    // The empty name stands for the entries before any section header, not for all sections.
    EXPECT_TRUE(settings.removeSection(""));
    expectEntries(settings, {{"BA@@x", {"3"}}, {"AB@@x", {"4"}}, {"A @@x", {"5"}}});
}

TEST(SettingsMerge, CopiesEveryEntry) {
    Rinvo::Settings settings;
    // One key is left out of the merged text, one gets a longer list and one a shorter list, so
    // left-over values would show: 1 2 3 merged with 7 must give just 7.
    settings.readString("[S]\nkeep = 1\nlonger = 1\nshorter = 1 2 3\n");
    EXPECT_TRUE(settings.mergeString("[S]\nlonger = 5 6\nshorter = 7\n[T]\nnew = 8\n"));
    const Entries merged = {{"S@@keep", {"1"}}, {"S@@longer", {"5", "6"}}, {"S@@shorter", {"7"}}, {"T@@new", {"8"}}};
    expectEntries(settings, merged);

    TempDir dir;
    dir.write("more.ini", "[S]\nkeep = 2\n[U]\nx = 9\n");
    EXPECT_TRUE(settings.mergeFile(dir.narrow("more.ini").c_str()));
    // The second merge builds on the first, so the expectation is the first result with one value
    // replaced and one section added.
    Entries more = merged;
    more["S@@keep"] = {"2"};
    more["U@@x"] = {"9"};
    expectEntries(settings, more);
}

TEST(SettingsMerge, BadInputThrowsAndChangesNothing) {
    Rinvo::Settings settings;
    settings.readString("[S]\nk = 1\n");
    // The line k = 2 is valid and comes before the broken header, yet k stays 1. A merge takes
    // effect as a whole or not at all, unlike readString, which keeps the entries read before an
    // error.
    EXPECT_EQ(thrownMessage([&] { settings.mergeString("[S]\nk = 2\n[T"); }),
              R"(Error reading section name "T" in settings string.)");
    EXPECT_EQ(thrownMessage([&] { settings.mergeString(""); }), "Setting string must not be empty.");
    TempDir dir;
    EXPECT_EQ(thrownMessage([&] { settings.mergeFile(dir.narrow("missing.ini").c_str()); }),
              "Could not read from settings file \"" + dir.narrow("missing.ini") + "\".");
    expectEntries(settings, {{"S@@k", {"1"}}});
}

TEST(SettingsUpdate, CopiesKnownKeysAndWarnsAboutOthers) {
    Rinvo::Settings settings;
    settings.readString("[X]\nold = 1 2\n");
    testing::internal::CaptureStdout();
    // An update never adds keys: new is skipped with a warning, and the call still returns true
    // and goes on to replace old.
    EXPECT_TRUE(settings.updateFromString("[X]\nnew = 1\nold = 3\n"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\tWARNING: ignore the following section and key (X@@new) in the Settings.");
    expectEntries(settings, {{"X@@old", {"3"}}});

    TempDir dir;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(settings.updateFromFile(dir.write("u.ini", "[X]\nold = 4\n[Y]\na = 1\nb = 2\n")));
    // Each skipped key gets its own warning, and no line break separates them.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\tWARNING: ignore the following section and key (Y@@a) in the Settings."
              "\tWARNING: ignore the following section and key (Y@@b) in the Settings.");
    expectEntries(settings, {{"X@@old", {"4"}}});
}

// A program may switch to a locale with a decimal comma; settings files must not notice.
TEST(SettingsLocale, NumbersIgnoreTheProcessLocale) {
    settings_test::DecimalCommaLocale locale;
    // Skipping leaves the test at once. The locale object must live to the end of the test,
    // because its destructor puts the "C" locale back.
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma on this machine";

    Rinvo::Settings settings;
    // A parser that follows the locale would stop at the point and read 0.8 as 0.
    settings.readString("[S]\nv = 0.8 1.25\n");
    float single = 0;
    double dbl = 0;
    EXPECT_TRUE(settings.getFloat("S", "v", single, false));
    EXPECT_FLOAT_EQ(single, 0.8f);
    EXPECT_TRUE(settings.getDouble("S", "v", dbl, false));
    EXPECT_DOUBLE_EQ(dbl, 0.8);
    std::vector<float> floats;
    settings.getFloats("S", "v", floats, false);
    EXPECT_EQ(floats, (std::vector<float>{0.8f, 1.25f}));

    // Under such a locale a plain stream could write 1234.5 with a comma and a thousands
    // separator, which would not read back as the same number.
    const float pair[] = {0.5f, 1234.5f};
    settings.setDouble("S", "d", 0.8);
    settings.setFloats("S", "f", 2, pair);
    EXPECT_EQ(settings.toString(), "\n[S]\nd = 0.8\nf = 0.5 1234.5\nv = 0.8 1.25\n");
    EXPECT_EQ(Rinvo::stringf("%.1f", 0.5), "0.5");
}

} // namespace
