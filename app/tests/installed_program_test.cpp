// The program installed into a fresh prefix starts from there: its shared libraries, the
// ONNX Runtime library among them, come from its own folder and none from the build tree
// or the dependency folder, it finds its translations and its folder, and it ends in order.
#include "program_test_support.h"

#include <QFileInfo>
#include <QSet>

namespace {

// The files mapped into a running process.
QSet<QString> mappedFiles(qint64 pid) {
    QFile maps(QString("/proc/%1/maps").arg(pid));
    QSet<QString> files;
    if (!maps.open(QIODevice::ReadOnly))
        return files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0)
            files.insert(QString::fromUtf8(line.mid(slash)));
    }
    return files;
}

} // namespace

class InstalledProgramTest : public QObject {
    Q_OBJECT
private slots:
    void startsFromAFreshPrefixWithItsOwnLibraries() {
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        // Installs what the build tree holds; nothing is built.
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());

        const QString folder = prefix.filePath("bin");
        QVERIFY(QFileInfo(folder + "/brb.png").isFile());
        QVERIFY(QFileInfo(folder + "/models").isDir());

        program_test::ProgramHome home;
        QVERIFY(home.prepare(1));
        home.setEnvironment("QT_QPA_PLATFORM", "offscreen");
        home.setEnvironment("LANGUAGE", "de");
        QProcessEnvironment environment = home.environment();
        environment.remove("LD_LIBRARY_PATH");

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.setWorkingDirectory(home.filePath(""));
        program.start(folder + "/LumoraVideo", {});
        QVERIFY2(program.waitForStarted(30000), qPrintable(program.errorString()));
        // Started: the root window is made and the pattern camera's picture is on the canvas.
        QVERIFY(program_test::waitForLog(home, "object created from the root qml", 60000));
        QVERIFY(program_test::waitForLog(home, "open camera success: Pattern Camera 1", 60000));
        QVERIFY(program_test::waitForLog(home, "VideoComposite::place", 60000));
        const QSet<QString> mapped = mappedFiles(program.processId());
        QVERIFY2(program_test::terminate(program), qPrintable(home.readLog().right(3000)));

        for (const char* library : {"libTQAlgo.so", "libluTransforms.so", "libonnxruntime.so.1", "liblumora_winrt.so",
                                    "libTq.Velmora.Client.SDKs.WindowsRegistryNativeSDK.so"})
            QVERIFY2(mapped.contains(folder + "/" + library), library);
        for (const QString& file : mapped) {
            // The temporary folders may lie in the build tree themselves.
            if (file.startsWith(prefix.path() + "/") || file.startsWith(home.filePath("")))
                continue;
            QVERIFY2(!file.startsWith(BUILD_DIR "/"), qPrintable(file));
            QVERIFY2(!file.startsWith(LUMORA_DEPS_DIR "/"), qPrintable(file));
        }
        const QString log = home.readLog();
        QVERIFY2(log.contains("App path: " + folder), qPrintable(log.left(6000)));
        QVERIFY2(log.contains("load .qm file success"), qPrintable(log.left(3000)));
        const QString warning = program_test::firstQmlWarning(QString::fromUtf8(program.readAll()));
        QVERIFY2(warning.isEmpty(), qPrintable(warning));
    }
};

QTEST_GUILESS_MAIN(InstalledProgramTest)
#include "installed_program_test.moc"
