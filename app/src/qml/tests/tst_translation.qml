import QtQuick
import QtTest
import "qrc:/src/qml/constants/Translation.js" as T
import "qrc:/src/qml/constants/Constants.js" as C

// Runs with the German translation installed (LUMORA_TEST_LANG=de_DE).
TestCase {
    name: "Translation"

    function test_textsComeFromTheInstalledTranslation() {
        compare(T.cancel, "Abbrechen")
        compare(T.cameraSettings, "Kameraeinstellungen")
        compare(T.getVersion("2.0"), "Version 2.0 ")
        compare(C.backgroundInitData[2].name, "Büro 1")
        compare(C.r720p.name, "720p (HD)")
    }

    function test_untranslatedTextsKeepTheirSource() {
        compare(T.liveRTMP, "rtmp://")
    }
}
