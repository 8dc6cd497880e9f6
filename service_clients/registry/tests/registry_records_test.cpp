#include "registry_test_support.h"

#include "lumora/winrt/activation.h"
#include "lumora/winrt/json.h"

#include <string>
#include <vector>

namespace {

using namespace registry_test;
using namespace lumora;
using winrt::json::JsonObject;

std::shared_ptr<sdk::IRegistryValueResultExFactory> valueFactory() {
    return winrt::getActivationFactory<sdk::IRegistryValueResultExFactory>(sdk::RegistryValueResultEx::className);
}

sdk::JsonHolder holder(const char* text) {
    return std::make_shared<JsonObject>(JsonObject::Parse(text));
}

TEST(RegistryValueResult, NewValueHasTypeZeroAndAnEmptyHolder) {
    auto value = winrt::activateInstance<sdk::RegistryValueResultEx>(sdk::RegistryValueResultEx::className);
    EXPECT_EQ(value->DataType(), 0);
    ASSERT_NE(value->ValueObject(), nullptr);
    EXPECT_EQ(value->ValueObject()->Stringify(), "{}");
}

TEST(RegistryValueResult, FactorySharesTheHolderItWasGiven) {
    auto shared = holder(R"({"valueData":1})");
    auto value = valueFactory()->CreateInstance(7, shared);
    EXPECT_EQ(value->DataType(), 7);
    EXPECT_EQ(value->ValueObject(), shared);
    shared->SetNamedValue("valueData", winrt::json::JsonValue::CreateStringValue("changed"));
    EXPECT_EQ(value->StringValue(), "changed");

    value->ValueObject(holder(R"({"valueData":2})"));
    EXPECT_EQ(value->DataType(), 7); // replacing the holder leaves the type
    EXPECT_EQ(value->Int32Value(), 2);
    EXPECT_EQ(service_test::failureOfCall([&] { valueFactory()->CreateInstance(1, nullptr); }).code,
              winrt::hresult::invalidArgument);
}

TEST(RegistryValueResult, TypedPutsReplaceTheHolderAndSetTheType) {
    auto value = valueFactory()->CreateInstance(0, holder(R"({"dataType":3,"valueData":"old"})"));
    auto before = value->ValueObject();
    value->Int32Value(-5);
    EXPECT_EQ(value->DataType(), 4);
    EXPECT_EQ(value->ValueObject()->Stringify(), R"({"valueData":-5})");
    EXPECT_EQ(before->GetNamedString("valueData"), "old"); // the old holder is not written
    value->Int64Value(4294967296LL);
    EXPECT_EQ(value->DataType(), 11);
    EXPECT_EQ(value->Int64Value(), 4294967296LL);
    value->StringValue("C:\\x");
    EXPECT_EQ(value->DataType(), 1);
    EXPECT_EQ(value->ValueObject()->Stringify(), R"({"valueData":"C:\\x"})");
}

TEST(RegistryValueResult, NumbersAreTruncatedTowardZero) {
    auto value = valueFactory()->CreateInstance(4, holder(R"({"valueData":3.9})"));
    EXPECT_EQ(value->Int32Value(), 3);
    EXPECT_EQ(value->Int64Value(), 3);
    value->ValueObject(holder(R"({"valueData":-3.9})"));
    EXPECT_EQ(value->Int32Value(), -3);
}

TEST(RegistryValueResult, ReadingTheWrongKindFailsAsEachPropertySays) {
    for (const char* text : {"{}", R"({"valueData":"7"})"}) {
        auto value = valueFactory()->CreateInstance(1, holder(text));
        auto int32 = service_test::failureOfCall([&] { value->Int32Value(); });
        EXPECT_EQ(int32.code, winrt::hresult::fail) << text;
        EXPECT_EQ(int32.message, "CantParseJSON") << text;
        EXPECT_NE(service_test::failureOfCall([&] { value->Int64Value(); }).code, 0) << text;
        EXPECT_NE(service_test::failureOfCall([&] { value->Int64Value(); }).message, "CantParseJSON") << text;
    }
    auto number = valueFactory()->CreateInstance(4, holder(R"({"valueData":7})"));
    EXPECT_EQ(service_test::failureOfCall([&] { number->StringValue(); }).code, winrt::hresult::illegalMethodCall);
}

std::vector<std::string> namesOf(const sdk::RegistryValueMap& entries) {
    std::vector<std::string> names;
    for (const auto& [name, value] : entries)
        names.push_back(name);
    return names;
}

TEST(Dictionary, SettingEntriesTwiceHoldsTheUnionLaterValuesWinning) {
    auto first = valueFactory()->CreateInstance(1, holder("{}"));
    auto second = valueFactory()->CreateInstance(2, holder("{}"));
    auto third = valueFactory()->CreateInstance(3, holder("{}"));
    auto dictionary = winrt::getActivationFactory<sdk::IDictionaryExFactory>(sdk::DictionaryEx::className)
                          ->CreateInstance({
                              {"a", first},
                              {"b", second},
                          });
    dictionary->Entries({{"b", third}, {"c", first}});
    EXPECT_EQ(namesOf(dictionary->Entries()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(dictionary->Entries().at("b"), third);
    EXPECT_TRUE(winrt::activateInstance<sdk::DictionaryEx>(sdk::DictionaryEx::className)->Entries().empty());
}

TEST(Dictionary, NamesAreOrderedByTheirUtf16Units) {
    sdk::RegistryValueMap entries;
    auto value = valueFactory()->CreateInstance(0, holder("{}"));
    // U+FF01, U+1F600 (surrogates D83D DE00), U+E000, U+00E9, "B", "a", "ab"
    for (const char* name : {"\xEF\xBC\x81", "\xF0\x9F\x98\x80", "\xEE\x80\x80", "\xC3\xA9", "B", "a", "ab"})
        entries.insert_or_assign(name, value);
    EXPECT_EQ(namesOf(entries), (std::vector<std::string>{"B", "a", "ab", "\xC3\xA9", "\xF0\x9F\x98\x80",
                                                          "\xEE\x80\x80", "\xEF\xBC\x81"}));
}

TEST(RegistryRecords, UnusedRecordsStartEmpty) {
    auto listing =
        winrt::activateInstance<sdk::EnumerateDirectoryResultNative>(sdk::EnumerateDirectoryResultNative::className);
    EXPECT_EQ(listing->Path(), "");
    EXPECT_FALSE(listing->IsDirectory());
    EXPECT_EQ(listing->FoundSubItems(), nullptr);
    auto object = winrt::activateInstance<sdk::WindowsRegistryObjectResultNative>(
        sdk::WindowsRegistryObjectResultNative::className);
    EXPECT_EQ(object->FileVersion(), "");
    EXPECT_EQ(object->CertSubject(), "");
}

} // namespace
