#include "service_envelope/class_table.h"
#include "service_envelope/object_count.h"

#include <gtest/gtest.h>

namespace {

using namespace lumora;

class Record : public winrt::Inspectable {
public:
    static constexpr const char* className = "Lumora.Test.Envelope.Record";
    std::string runtimeClassName() const override { return className; }
};

service::ClassTable table() {
    return service::ClassTable({{Record::className, std::make_shared<service::DefaultFactory<Record>>()}});
}

TEST(ClassTable, EntryServesItsOwnClassesOnly) {
    std::shared_ptr<winrt::ActivationFactory> factory;
    EXPECT_EQ(table().getActivationFactory("Lumora.Test.Envelope.Record", &factory), winrt::hresult::ok);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->ActivateInstance()->runtimeClassName(), Record::className);

    std::shared_ptr<winrt::ActivationFactory> none;
    EXPECT_EQ(table().getActivationFactory("Lumora.Test.Envelope.Other", &none), winrt::hresult::classNotAvailable);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(table().getActivationFactory(nullptr, &none), winrt::hresult::invalidArgument);
    EXPECT_EQ(table().getActivationFactory(Record::className, nullptr), winrt::hresult::invalidArgument);
}

TEST(ClassTable, RegistersWhileItsRegistrationsLive) {
    {
        auto registrations = table().registerAll();
        EXPECT_EQ(winrt::activateInstance<Record>(Record::className)->runtimeClassName(), Record::className);
    }
    EXPECT_THROW(winrt::getActivationFactory(Record::className), winrt::Error);
}

TEST(ObjectCount, CanUnloadOnlyWhenNothingMadeIsAlive) {
    EXPECT_EQ(service::canUnloadNow(), winrt::hresult::ok);
    auto record = service::makeObject<Record>();
    auto copy = record;
    EXPECT_EQ(service::canUnloadNow(), winrt::hresult::falseResult);
    record.reset();
    EXPECT_EQ(service::canUnloadNow(), winrt::hresult::falseResult);
    copy.reset();
    EXPECT_EQ(service::canUnloadNow(), winrt::hresult::ok);
}

} // namespace
