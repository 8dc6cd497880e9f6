import QtQuick 2.0
import QtTest 1.2
import QuickFlux 1.1

TestCase {
    name: "Middleware"

    property var log: []

    Dispatcher { id: first }
    Dispatcher { id: second }

    ActionCreator { id: creator; dispatcher: first }

    MiddlewareList {
        id: chain
        applyTarget: creator

        Middleware {
            id: holder
            property var held: null
            function release() { var message = held; held = null; next("defer", message) }
            function dispatch(type, message) {
                log.push("A:" + type)
                if (type === "swallow")
                    return
                if (type === "defer") {
                    held = message
                    return
                }
                if (type === "rewrite")
                    next(type, {value: "changed"})
                else
                    next(type, message)
            }
        }
        Middleware {
            filterFunctionEnabled: true
            function only(message) { log.push("B.only:" + message.value); next("only", message) }
            function dispatch(type, message) { log.push("B:" + type); next(type, message) }
        }
        Middleware { id: passive }
    }

    function initTestCase() {
        first.addListener(function(type, message) { log.push("first:" + type + ":" + (message ? message.value : "")) })
        second.addListener(function(type) { log.push("second:" + type) })
    }

    function init() { log = []; creator.dispatcher = first }

    function test_middlewaresRunInOrderBeforeListeners() {
        creator.dispatch("plain", {value: 1})
        compare(log, ["A:plain", "B:plain", "first:plain:1"])
    }

    function test_changedMessageReachesLaterStages() {
        creator.dispatch("rewrite", {value: "original"})
        compare(log, ["A:rewrite", "B:rewrite", "first:rewrite:changed"])
    }

    function test_filterFunctionReceivesOnlyTheMessage() {
        creator.dispatch("only", {value: 2})
        compare(log, ["A:only", "B.only:2", "first:only:2"])
    }

    function test_swallowedActionReachesNoListener() {
        creator.dispatch("swallow")
        first.dispatch("after", {value: 3})
        compare(log, ["A:swallow", "A:after", "B:after", "first:after:3"])
    }

    function test_deferredNextDeliversWhenCalled() {
        creator.dispatch("defer", {value: 4})
        compare(log, ["A:defer"])
        holder.release()
        compare(log, ["A:defer", "B:defer", "first:defer:4"])
    }

    function test_hookMovesWithTheCreatorsDispatcher() {
        creator.dispatcher = second
        first.dispatch("direct")
        second.dispatch("hooked")
        compare(log, ["first:direct:", "A:hooked", "B:hooked", "second:hooked"])
    }

    function test_emptyListResolvesAtOnce() {
        var local = Qt.createQmlObject("import QuickFlux 1.1; Dispatcher {}", chain)
        var empty = Qt.createQmlObject("import QuickFlux 1.1; MiddlewareList {}", chain)
        var got = []
        local.addListener(function(type) { got.push(type) })
        empty.applyTarget = local
        local.dispatch("x")
        compare(got, ["x"])
        empty.destroy()
        local.destroy()
    }

    function test_invalidTargetWarnsAndUnhooks() {
        var local = Qt.createQmlObject("import QuickFlux 1.1; Dispatcher {}", chain)
        var list = Qt.createQmlObject("import QuickFlux 1.1; MiddlewareList { Middleware { function dispatch(t, m) {} } }", chain)
        var got = []
        local.addListener(function(type) { got.push(type) })
        list.applyTarget = local
        local.dispatch("swallowed")
        ignoreWarning("Middlewares.apply(): Invalid input")
        list.applyTarget = chain
        local.dispatch("direct")
        compare(got, ["direct"])
        list.destroy()
        local.destroy()
    }
}
