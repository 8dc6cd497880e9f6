#include "lumora/winrt/error.h"
#include "lumora/winrt/json.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace lumora::winrt::json;
using lumora::winrt::Error;
namespace hresult = lumora::winrt::hresult;

std::int32_t codeOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const Error& error) {
        return error.code();
    }
    return hresult::ok;
}

// Runs body on a thread with a 256 KiB stack, which recursion over a deep tree overflows.
void onSmallStack(std::function<void()> body) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &body), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(JsonObject, WritesMembersInInsertionOrderCompactly) {
    JsonObject request;
    EXPECT_EQ(request.Stringify(), "{}");
    request.SetNamedValue("path", JsonValue::CreateStringValue(R"(C:\dir "x")"));
    request.SetNamedValue("elevated", JsonValue::CreateBooleanValue(true));
    request.SetNamedValue("code", JsonValue::CreateNumberValue(4));
    JsonObject inner;
    inner.SetNamedValue("packageFamilyName", JsonValue::CreateStringValue("p"));
    request.SetNamedValue("appServiceInfo", inner);
    JsonArray list;
    list.Append(JsonValue::CreateNumberValue(1));
    list.Append(JsonValue::CreateStringValue("s\n"));
    list.Append(JsonValue::CreateNullValue());
    request.SetNamedValue("list", list);
    EXPECT_EQ(request.Stringify(),
              R"({"path":"C:\\dir \"x\"","elevated":true,"code":4,"appServiceInfo":{"packageFamilyName":"p"},)"
              R"("list":[1,"s\n",null]})");
}

TEST(JsonObject, SettingAnExistingMemberReplacesItInPlace) {
    JsonObject headers;
    headers.SetNamedValue("a", JsonValue::CreateStringValue("1"));
    headers.SetNamedValue("b", JsonValue::CreateStringValue("2"));
    headers.SetNamedValue("a", JsonValue::CreateStringValue("3"));
    EXPECT_EQ(headers.Stringify(), R"({"a":"3","b":"2"})");
    EXPECT_EQ(headers.Size(), 2u);
}

TEST(JsonObject, KeysComeInMemberOrder) {
    EXPECT_EQ(JsonObject::Parse(R"({"z":1,"a":{"inner":2},"m":null})").Keys(),
              (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_TRUE(JsonObject().Keys().empty());
}

struct NumberCase {
    double value;
    const char* text;
};

class NumberText : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, IntegralNumbersHaveNoFraction) {
    JsonObject object;
    object.SetNamedValue("n", JsonValue::CreateNumberValue(GetParam().value));
    EXPECT_EQ(object.Stringify(), std::string(R"({"n":)") + GetParam().text + "}");
}

INSTANTIATE_TEST_SUITE_P(Values, NumberText,
                         testing::Values(NumberCase{0, "0"}, NumberCase{-0.0, "0"}, NumberCase{1, "1"},
                                         NumberCase{-1, "-1"}, NumberCase{4294967295.0, "4294967295"},
                                         NumberCase{-2147483648.0, "-2147483648"}, NumberCase{8.5, "8.5"},
                                         NumberCase{0.1, "0.1"}, NumberCase{1e20, "1e+20"}));

TEST(JsonValue, NonFiniteNumbersAreRefused) {
    EXPECT_EQ(codeOf([] { JsonValue::CreateNumberValue(std::numeric_limits<double>::infinity()); }),
              hresult::invalidArgument);
    EXPECT_EQ(codeOf([] { JsonValue::CreateNumberValue(std::nan("")); }), hresult::invalidArgument);
}

TEST(JsonObject, TextThatIsNotUtf8IsRefusedOnOutput) {
    JsonObject object;
    object.SetNamedValue("path", JsonValue::CreateStringValue("bad \xFF byte"));
    EXPECT_EQ(codeOf([&] { object.Stringify(); }), hresult::invalidArgument);
}

class NotAnObject : public testing::TestWithParam<const char*> {};

TEST_P(NotAnObject, TryParseDeclinesAndParseThrows) {
    EXPECT_FALSE(JsonObject::TryParse(GetParam()).has_value());
    EXPECT_EQ(codeOf([] { JsonObject::Parse(GetParam()); }), hresult::invalidJsonString);
}

INSTANTIATE_TEST_SUITE_P(Texts, NotAnObject,
                         testing::Values("", "not json", "[1]", "1", "\"s\"", "null", R"({"a":1} x)", R"({"a":)",
                                         R"({'a':1})", "{\"a\":\"\xFF\"}"));

TEST(JsonObject, ParsedMembersAreReadByType) {
    auto reply = JsonObject::Parse(R"({"result":{"n":8.7,"i":-1,"u":4294967295,"b":true,"s":"x","a":[4,{"k":1}]}})");
    auto result = reply.GetNamedObject("result");
    EXPECT_DOUBLE_EQ(result.GetNamedNumber("n"), 8.7);
    EXPECT_DOUBLE_EQ(result.GetNamedNumber("i"), -1);
    EXPECT_DOUBLE_EQ(result.GetNamedNumber("u"), 4294967295.0);
    EXPECT_TRUE(result.GetNamedBoolean("b"));
    EXPECT_EQ(result.GetNamedString("s"), "x");
    auto array = result.GetNamedArray("a");
    ASSERT_EQ(array.Size(), 2u);
    EXPECT_DOUBLE_EQ(array.GetNumberAt(0), 4);
    EXPECT_DOUBLE_EQ(array.GetObjectAt(1).GetNamedNumber("k"), 1);
    EXPECT_TRUE(result.HasKey("s"));
    EXPECT_FALSE(result.HasKey("t"));
    EXPECT_EQ(result.GetNamedValue("a").ValueType(), JsonValueType::Array);
}

TEST(JsonObject, MissingOrMistypedMembersThrow) {
    auto object = JsonObject::Parse(R"({"b":true,"s":"x","a":[1]})");
    EXPECT_EQ(codeOf([&] { object.GetNamedBoolean("missing"); }), hresult::jsonValueNotFound);
    EXPECT_EQ(codeOf([&] { object.GetNamedObject("missing"); }), hresult::jsonValueNotFound);
    EXPECT_EQ(codeOf([&] { object.GetNamedString("b"); }), hresult::illegalMethodCall);
    EXPECT_EQ(codeOf([&] { object.GetNamedNumber("s"); }), hresult::illegalMethodCall);
    EXPECT_EQ(codeOf([&] { object.GetNamedBoolean("s"); }), hresult::illegalMethodCall);
    EXPECT_EQ(codeOf([&] { object.GetNamedObject("a"); }), hresult::illegalMethodCall);
    EXPECT_EQ(codeOf([&] { object.GetNamedArray("s"); }), hresult::illegalMethodCall);
    EXPECT_EQ(codeOf([&] { object.GetNamedArray("a").GetAt(1); }), hresult::bounds);
    EXPECT_EQ(codeOf([&] { object.GetNamedArray("a").GetObjectAt(0); }), hresult::illegalMethodCall);
}

// Text of `levels` nested objects around one number: {"a":{"a":...{"leaf":7}...}}.
std::string nestedObjects(std::size_t levels) {
    std::string text;
    for (std::size_t i = 1; i < levels; ++i)
        text += R"({"a":)";
    return text + R"({"leaf":7})" + std::string(levels - 1, '}');
}

TEST(JsonObject, DeepRepliesAreWalkedWithoutCopyingTheirSubTrees) {
    // As deep as a reply may be: the number of levels counts the outer object too.
    const int depth = static_cast<int>(kMaxNesting) - 1;
    const std::string objects = nestedObjects(kMaxNesting);
    std::string arrays = R"({"a":)";
    for (int i = 0; i < depth - 1; ++i)
        arrays += '[';
    arrays += R"({"leaf":7})" + std::string(depth - 1, ']') + '}';
    const auto deepObjects = JsonObject::Parse(objects);
    const auto deepArrays = JsonObject::Parse(arrays);

    int objectLevels = 0;
    int arrayLevels = 0;
    double objectLeaf = 0;
    double arrayLeaf = 0;
    onSmallStack([&] {
        JsonObject object = deepObjects;
        for (; object.HasKey("a"); ++objectLevels)
            object = object.GetNamedObject("a");
        objectLeaf = object.GetNamedNumber("leaf");

        JsonArray array = deepArrays.GetNamedArray("a");
        for (; array.GetAt(0).ValueType() == JsonValueType::Array; ++arrayLevels)
            array = array.GetAt(0).GetArray();
        arrayLeaf = array.GetObjectAt(0).GetNamedNumber("leaf");
    });
    EXPECT_EQ(objectLevels, depth);
    EXPECT_EQ(objectLeaf, 7);
    EXPECT_EQ(arrayLevels, depth - 2);
    EXPECT_EQ(arrayLeaf, 7);
}

// Text deeper than the limit is no object: refused before anything walks it, so
// a hostile reply can neither overflow the stack when it is written out again nor
// when it is copied. Brackets inside strings are text, not nesting.
TEST(JsonObject, TextNestedDeeperThanTheLimitIsRefused) {
    EXPECT_TRUE(JsonObject::TryParse(nestedObjects(kMaxNesting)));
    EXPECT_EQ(NestingDepth(nestedObjects(kMaxNesting)), kMaxNesting);
    const std::string brackets(5000, '[');
    EXPECT_TRUE(JsonObject::TryParse(R"({"s":")" + brackets + R"(\"["})"));

    for (const std::size_t levels : {kMaxNesting + 1, std::size_t{200000}}) {
        const std::string text = nestedObjects(levels);
        EXPECT_FALSE(JsonObject::TryParse(text)) << levels;
        try {
            JsonObject::Parse(text);
            ADD_FAILURE() << levels << " levels parsed";
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), hresult::invalidJsonString);
            EXPECT_NE(std::string(error.message()).find("deeper than 1024 levels"), std::string::npos)
                << error.message();
        }
    }
}

// A value built member by member stops at the same limit, with a clear error, so
// Stringify never meets a value deeper than it.
TEST(JsonObject, ValuesCannotBeBuiltDeeperThanTheLimit) {
    JsonObject object;
    object.SetNamedValue("leaf", JsonValue::CreateNumberValue(7));
    for (std::size_t level = 1; level < kMaxNesting; ++level) {
        JsonObject outer;
        outer.SetNamedValue("a", object);
        object = outer;
    }
    EXPECT_EQ(object.Stringify(), nestedObjects(kMaxNesting));

    JsonObject tooDeep;
    EXPECT_EQ(codeOf([&] { tooDeep.SetNamedValue("a", object); }), hresult::invalidArgument);
    EXPECT_EQ(tooDeep.Size(), 0u);
    JsonArray list;
    EXPECT_EQ(codeOf([&] { list.Append(object); }), hresult::invalidArgument);
    EXPECT_EQ(list.Size(), 0u);
    list.Append(object.GetNamedObject("a"));
    EXPECT_EQ(list.Size(), 1u) << "one level less fits";
}

TEST(JsonObject, ValuesReadOutOrCopiedChangeApartFromTheirSource) {
    auto outer = JsonObject::Parse(R"({"x":{"k":1},"l":[1]})");
    auto inner = outer.GetNamedObject("x");
    inner.SetNamedValue("k", JsonValue::CreateNumberValue(2));
    auto list = outer.GetNamedArray("l");
    list.Append(JsonValue::CreateNumberValue(3));
    auto copy = outer;
    copy.SetNamedValue("y", JsonValue::CreateBooleanValue(true));
    outer.SetNamedValue("x", inner);
    EXPECT_EQ(outer.Stringify(), R"({"x":{"k":2},"l":[1]})");
    EXPECT_EQ(inner.Stringify(), R"({"k":2})");
    EXPECT_EQ(list.Stringify(), "[1,3]");
    EXPECT_EQ(copy.Stringify(), R"({"x":{"k":1},"l":[1],"y":true})");
}

} // namespace
