pragma Singleton
import QtQuick

// Test stand-in of the analytics manager: keeps every event it is given.
QtObject {
    property var events: []
    property bool couldCollect: true

    function collectEvent(eventData) { events = events.concat([JSON.parse(JSON.stringify(eventData))]) }
    function getCouldCollect() { return couldCollect }
    function eventNames() { return events.map(function(e) { return e.EventName }) }
    function reset() { events = [] }
}
