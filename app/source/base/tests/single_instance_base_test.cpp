// The base of the application-wide singletons: one instance per type.
#include "lumora/base/single_instance.h"

#include <QTest>

namespace {

struct Counter : utils::SingleInstance<Counter> {
    int value = 0;
};

struct Other : utils::SingleInstance<Other> {
    int value = 0;
};

} // namespace

class SingleInstanceBaseTest : public QObject {
    Q_OBJECT
private slots:
    void oneInstancePerType() {
        Counter::getInstance().value = 7;
        QCOMPARE(&Counter::getInstance(), &Counter::getInstance());
        QCOMPARE(Counter::getInstance().value, 7);
        QCOMPARE(Other::getInstance().value, 0);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceBaseTest)
#include "single_instance_base_test.moc"
