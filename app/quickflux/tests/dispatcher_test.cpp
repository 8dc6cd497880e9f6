#include <QtTest>

class DispatcherTest : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_GUILESS_MAIN(DispatcherTest)
#include "dispatcher_test.moc"
