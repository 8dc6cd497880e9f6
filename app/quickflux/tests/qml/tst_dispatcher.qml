import QtQuick 2.0
import QtTest 1.2
import QuickFlux 1.1

TestCase {
    name: "Dispatcher"

    Dispatcher { id: dispatcher }

    property var log: []
    property int firstId: 0
    property int secondId: 0

    function initTestCase() {
        firstId = dispatcher.addListener(function(type, message) {
            if (type === "ordered")
                dispatcher.waitFor([secondId])
            log.push("first:" + type)
            if (type === "ordered")
                dispatcher.dispatch("followUp", {from: "first"})
        })
        secondId = dispatcher.addListener(function(type) { log.push("second:" + type) })
        dispatcher.dispatched.connect(function(type) { log.push("dispatched:" + type) })
    }

    function init() { log = [] }

    function test_waitForAndQueuedFollowUp() {
        dispatcher.dispatch("ordered")
        compare(log, ["second:ordered", "first:ordered", "dispatched:ordered",
                      "first:followUp", "second:followUp", "dispatched:followUp"])
    }

}
