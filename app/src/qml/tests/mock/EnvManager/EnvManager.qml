pragma Singleton
import QtQuick

// Test stand-in of the environment manager: scripted answers, recorded calls.
QtObject {
    property var calls: []
    property bool hasBattery: false
    property bool powerAC: true
    property string currentLang: "en-US"
    property bool lightTheme: true
    property int fontSize: 100
    property string appVersion: "1.0.0.0"

    signal appCrashed
    signal appWillRestart
    signal themeWillChange(int themeId)
    signal themeChanged
    signal fontChanged
    signal highContrastChanged(bool highContrast)

    function record(name, args) { calls = calls.concat([{ name: name, args: Array.prototype.slice.call(args) }]) }

    function getCurrentEnv() { record("getCurrentEnv", arguments); return 1 }
    function getAppVersion() { record("getAppVersion", arguments); return appVersion }
    function isHaveBattery() { record("isHaveBattery", arguments); return hasBattery }
    function isPowerAC() { record("isPowerAC", arguments); return powerAC }
    function getCurrentLang() { record("getCurrentLang", arguments); return currentLang }
    function isUseLightTheme() { record("isUseLightTheme", arguments); return lightTheme }
    function getFontSize() { record("getFontSize", arguments); return fontSize }
    function changeTheme(themeId) { record("changeTheme", arguments); themeWillChange(themeId) }
    function restartApp(params) { record("restartApp", arguments); appWillRestart() }
}
