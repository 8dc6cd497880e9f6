/*
 * Calls each QuilletLog function once and compares what plog passes on with the expected severity,
 * function name and text. An appender that keeps records in memory stands in for a log file.
 */
#include "lumora/shell/quillet_log.h"

#include <plog/Appenders/IAppender.h>
#include <plog/Init.h>

#include <QtTest>

#include <string>
#include <vector>

namespace {

struct Line {
    plog::Severity severity;
    std::string function;
    std::string message;
};

class MemoryAppender final : public plog::IAppender {
public:
    void write(const plog::Record& record) override {
        // Copied into strings because the record lasts no longer than this call.
        lines.push_back({record.getSeverity(), record.getFunc(), record.getMessage()});
    }
    std::vector<Line> lines;
};

// plog keeps a pointer to the appender, so it has to outlive the test object.
MemoryAppender appender;

} // namespace

class QuilletLogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { plog::init(plog::debug, &appender); }

    void eachFunctionWritesItsSeverity() {
        QuilletLog log;
        log.logv("v");
        log.logd("d");
        log.logi("i");
        log.logw("w");
        log.loge("e");
        log.logf("f");
        // none is plog's lowest severity number, so it passes the debug threshold.
        log.logn("n");
        // Verbose is below the program's threshold.
        const std::vector<std::tuple<plog::Severity, std::string, std::string>> expected = {
            {plog::debug, "QuilletLog::logd", "d"},   {plog::info, "QuilletLog::logi", "i"},
            {plog::warning, "QuilletLog::logw", "w"}, {plog::error, "QuilletLog::loge", "e"},
            {plog::fatal, "QuilletLog::logf", "f"},   {plog::none, "QuilletLog::logn", "n"}};
        // A mismatch here leaves the test, so the loop never indexes past the captured lines.
        QCOMPARE(appender.lines.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(appender.lines[i].severity, std::get<0>(expected[i]));
            QCOMPARE(appender.lines[i].function, std::get<1>(expected[i]));
            QCOMPARE(appender.lines[i].message, std::get<2>(expected[i]));
        }
    }
};

QTEST_GUILESS_MAIN(QuilletLogTest)
#include "quillet_log_test.moc"
