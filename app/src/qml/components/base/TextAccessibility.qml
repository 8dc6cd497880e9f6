import QtQuick

// Read-only text that Tab reaches and a screen reader reads.
Text {
    activeFocusOnTab: true
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.readOnly: true
}
