import QtQuick

// The colour sets of the interface. `current` follows `isLight`.
QtObject {
    id: skin

    property bool isLight: true
    readonly property QtObject current: isLight ? lightMode : darkMode

    property QtObject lightMode: QtObject {
        readonly property color themeColor: "#027AAE"
        readonly property color tutorialMainColor: "#027AAE"
        readonly property color windowBackgroundColor: "#F9F9F9"
        readonly property color cardBackgroundColor: "#ffffff"
        readonly property color cardBorderColor: "#DBDBDB"
        readonly property color manTextColor: "#212121"
        readonly property color secondaryTextColor: Qt.rgba(0, 0, 0, 0.8)
        readonly property color manBorderColor: "#ADADAD"
        readonly property color disabledTextColor: "#ADADAD"
        readonly property color disabledSwitchBgColor: "#ADADAD"
        readonly property color autoCamreaSourceColor: "#035C84"
        readonly property color mediumGray4: "#404040"
        readonly property color mediumGray5: "#585858"
        readonly property color mediumGray6: "#666666"
        readonly property color mediumGray7: "#737373"
        readonly property color mediumGray9: "#999999"
        readonly property color mediumGrayDB: "#dbdbdb"
        readonly property color tbHoverColor: "#E8EAF0"
        readonly property color layoutMainText: "#404040"
        readonly property color sourceMainText: "#212121"
        readonly property var tbActiveColror: [{ position: 0, color: "#F0F3F9" }, { position: 1, color: "#F0F3F9" }]
        readonly property var tbUnActiveColror: [{ position: 0, color: "#F3F3F3" }, { position: 1, color: "#F3F3F3" }]
    }

    property QtObject darkMode: QtObject {
        readonly property color themeColor: "#3AB4EB"
        readonly property color tutorialMainColor: "#0278AB"
        readonly property color windowBackgroundColor: "#212121"
        readonly property color cardBackgroundColor: "#404040"
        readonly property color cardBorderColor: "#4A4A4A"
        readonly property color manTextColor: "#ffffff"
        readonly property color secondaryTextColor: "#ADADAD"
        readonly property color manBorderColor: "#ADADAD"
        readonly property color disabledTextColor: "#ADADAD"
        readonly property color disabledSwitchBgColor: "#737373"
        readonly property color autoCamreaSourceColor: "#3AB4EB"
        readonly property color mediumGray4: "#ffffff"
        readonly property color mediumGray5: "#ffffff"
        readonly property color mediumGray6: "#ffffff"
        readonly property color mediumGray7: "#ffffff"
        readonly property color mediumGray9: "#ffffff"
        readonly property color mediumGrayDB: "#ffffff"
        readonly property color tbHoverColor: "#282D38"
        readonly property color layoutMainText: "#EBEBEB"
        readonly property color sourceMainText: "#EBEBEB"
        readonly property var tbActiveColror: [{ position: 0, color: "#1F1F1F" }, { position: 0.15, color: "#1F1F1F" },
            { position: 0.65, color: "#1A2030" }, { position: 0.95, color: "#1A2030" }, { position: 1, color: "#1F1F1F" }]
        readonly property var tbUnActiveColror: [{ position: 0, color: "#202020" }, { position: 1, color: "#202020" }]
    }
}
