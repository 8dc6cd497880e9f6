import QtQuick
import QtQuick.Controls

// A list that stays inside its bounds and shows where it is scrolled.
ListView {
    clip: true
    ScrollIndicator.vertical: ScrollIndicator {}
}
