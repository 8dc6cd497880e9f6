// The real LumoraVideo: it reaches its running root window with a clean log, and a root
// window that cannot be built ends the program with a message and a failure status.
#include <QtTest>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

class ProgramStartTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        env_.insert("XDG_DATA_HOME", home_->filePath("data"));
        env_.insert("XDG_CONFIG_HOME", home_->filePath("config"));
        env_.insert("LUMORA_RUNTIME_DIR", home_->filePath("run"));
        env_.insert("LUMORA_REGISTRY_DIR", home_->filePath("registry"));
        // Its own temporary folder: the single-instance values of other runs stay apart.
        QVERIFY(QDir().mkpath(home_->filePath("tmp")));
        env_.insert("TMPDIR", home_->filePath("tmp"));
    }

    void startsTheRootWindowWithoutQmlWarnings() {
        QProcess program;
        program.setProcessEnvironment(env_);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QString output;
        // The root window logs this once the event loop has handed it the load status.
        QTRY_VERIFY_WITH_TIMEOUT((output += QString::fromUtf8(program.readAll())).contains("Start checking data"),
                                 60000);
        program.kill();
        program.waitForFinished();
        output += QString::fromUtf8(program.readAll());

        // An engine warning names a QML file and line first; a binding loop names itself.
        static const QRegularExpression warning(QStringLiteral(R"(\]:\s+(qrc|file):/\S*:\d+|Binding loop)"));
        const QRegularExpressionMatch match = warning.match(output);
        QVERIFY2(!match.hasMatch(), qPrintable(output));
    }

    void aRootWindowThatFailsToLoadEndsWithAMessage() {
        // A module folder ahead of Qt's own whose settings type cannot compile breaks the root file.
        const QString module = home_->filePath("imports/Qt/labs/settings");
        QVERIFY(QDir().mkpath(module));
        writeFile(module + "/qmldir", "module Qt.labs.settings\nSettings 1.0 Settings.qml\n");
        writeFile(module + "/Settings.qml", "this is not qml {\n");
        env_.insert("QML_IMPORT_PATH", home_->filePath("imports"));

        QProcess program;
        program.setProcessEnvironment(env_);
        program.start(QString(LUMORA_VIDEO_PROGRAM), {});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(program.exitCode() != 0);
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(errors.contains("LumoraVideo: the user interface qrc:/main.qml failed to load"), qPrintable(errors));
    }

private:
    static void writeFile(const QString& path, const QByteArray& text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    std::unique_ptr<QTemporaryDir> home_;
    QProcessEnvironment env_;
};

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "program_start_test.moc"
