import QtQuick 2.0
import QtTest 1.2
import QuickFlux 1.1

TestCase {
    name: "AppListener"

    property var log: []

    AppListener {
        id: open
        onDispatched: function(type, message) { log.push("open:" + type) }
    }

    AppListener {
        id: filtered
        filter: "listener.one"
        filters: ["listener.two"]
        onDispatched: function(type, message) { log.push("filtered:" + type) }
    }

    AppListener {
        id: switchable
        enabled: false
        onDispatched: function(type) { log.push("switchable:" + type) }
    }

    AppListener { id: withCallbacks }

    AppListener {
        id: waitedFor
        onDispatched: function(type) { if (type === "group.order") log.push("waitedFor") }
    }

    AppListenerGroup {
        id: group
        waitFor: [waitedFor.listenerId]
        AppListener {
            id: direct
            onDispatched: function(type) { if (type === "group.order") log.push("direct") }
        }
        Item {
            AppListener {
                id: deep
                onDispatched: function(type) { if (type === "group.order") log.push("deep") }
            }
        }
    }

    function init() { log = []; withCallbacks.removeAllListener() }

    function filteredLog() { return log.filter(function(entry) { return entry.indexOf("filtered:") === 0 }) }

    function test_listenerWithoutFilterHearsEverything() {
        AppDispatcher.dispatch("listener.any")
        verify(log.indexOf("open:listener.any") >= 0)
    }

    function test_filterAndFiltersBothAccept() {
        withCallbacks.on("listener.three", function() { log.push("callback:three") })
        AppDispatcher.dispatch("listener.one")
        AppDispatcher.dispatch("listener.two")
        AppDispatcher.dispatch("listener.three")
        compare(filteredLog(), ["filtered:listener.one", "filtered:listener.two"])
        verify(log.indexOf("callback:three") >= 0)
    }

    function test_disabledListenerIsSilentUnlessAlwaysOn() {
        switchable.on("listener.switch", function() { log.push("switchable.callback") })
        AppDispatcher.dispatch("listener.switch")
        compare(log.filter(function(e) { return e.indexOf("switchable") === 0 }), [])
        switchable.alwaysOn = true
        AppDispatcher.dispatch("listener.switch")
        compare(log.filter(function(e) { return e.indexOf("switchable") === 0 }),
                ["switchable:listener.switch", "switchable.callback"])
        switchable.alwaysOn = false
        switchable.removeAllListener()
    }

    function test_callbacksRunPerRegistrationAndAreRemovedOneAtATime() {
        var count = 0
        var callback = function(message) { count += message.step }
        withCallbacks.on("listener.count", callback).on("listener.count", callback)
        AppDispatcher.dispatch("listener.count", {step: 1})
        compare(count, 2)
        withCallbacks.removeListener("listener.count", callback)
        AppDispatcher.dispatch("listener.count", {step: 1})
        compare(count, 3)
    }

    function test_throwingCallbackDoesNotStopTheNextOne() {
        var reached = false
        withCallbacks.on("listener.throw", function() { throw new Error("ignored") })
        withCallbacks.on("listener.throw", function() { reached = true })
        AppDispatcher.dispatch("listener.throw")
        verify(reached)
    }

    function test_removeAllWithEmptyTypeClearsEveryType() {
        var calls = 0
        withCallbacks.on("listener.a", function() { calls++ })
        withCallbacks.on("listener.b", function() { calls++ })
        withCallbacks.removeAllListener("")
        AppDispatcher.dispatch("listener.a")
        AppDispatcher.dispatch("listener.b")
        compare(calls, 0)
    }

    function test_writingListenerIdKeepsTheRegistration() {
        var id = open.listenerId
        open.listenerId = 999
        AppDispatcher.dispatch("listener.renumbered")
        verify(log.indexOf("open:listener.renumbered") >= 0)
        open.listenerId = id
    }

    function test_groupCollectsMembersInTreeOrder() {
        compare(group.listenerIds, [direct.listenerId, deep.listenerId])
        verify(direct.waitFor.length === 1 && direct.waitFor[0] === deep.waitFor[0])
        verify(direct.waitFor[0] > deep.listenerId)
    }

    function test_groupWaitAppliesToItsMembers() {
        // Registered after the members, so without the group's wait it would run last.
        verify(waitedFor.listenerId > deep.listenerId && waitedFor.listenerId > direct.listenerId)
        AppDispatcher.dispatch("group.order")
        var order = log.filter(function(entry) { return ["waitedFor", "direct", "deep"].indexOf(entry) >= 0 })
        compare(order.length, 3)
        compare(order[0], "waitedFor")
    }
}
