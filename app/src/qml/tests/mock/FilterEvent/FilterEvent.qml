import QtQuick

// Test stand-in of the key-event filter: a test emits the signals itself.
QtObject {
    signal myTab
    signal myBackTab
    signal myReturn
    signal myEnter
}
