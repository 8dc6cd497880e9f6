import QtQuick 2.0
import QtTest 1.2
import QuickFlux 1.1

TestCase {
    name: "Store"

    property var log: []

    Dispatcher { id: dispatcher }

    Store {
        id: parentStore
        bindSource: dispatcher
        filterFunctionEnabled: true
        function save(message) { log.push("A.save(" + message.n + ")") }
        function reset() { log.push("A.reset()") }
        onDispatched: function(type) { log.push("A:" + type) }

        Store {
            id: nested
            filterFunctionEnabled: true
            function save(message) { log.push("B.save") }
            onDispatched: function(type) { log.push("B:" + type) }
        }

        Filter {
            type: "save"
            onDispatched: function(type, message) { log.push("filter:" + type + ":" + message.n) }
        }
    }

    Store {
        id: quiet
        bindSource: dispatcher
        function save(message) { log.push("quiet.save") }
    }

    Item {
        id: variantSource
        signal dispatched(string type, var message)
        Filter {
            types: ["a", "b"]
            onDispatched: function(type, message) { log.push("variant:" + type + ":" + message.v) }
        }
    }

    function init() { log = [] }

    function test_childFinishesBeforeParentFunctionsAndSignal() {
        dispatcher.dispatch("save", {n: 1})
        compare(log, ["B.save", "B:save", "A.save(1)", "A:save", "filter:save:1"])
    }

    function test_actionNamingNoFunctionOnlySignals() {
        dispatcher.dispatch("unknown")
        compare(log, ["B:unknown", "A:unknown"])
    }

    function test_functionWithoutParameterIsCalled() {
        dispatcher.dispatch("reset")
        compare(log, ["B:reset", "A.reset()", "A:reset"])
    }

    function test_filterAcceptsVariantSignals() {
        variantSource.dispatched("a", {v: 1})
        variantSource.dispatched("c", {v: 2})
        variantSource.dispatched("b", {v: 3})
        compare(log, ["variant:a:1", "variant:b:3"])
    }

    function test_filterTypeAndTypesShareOneList() {
        var filter = Qt.createQmlObject("import QuickFlux 1.1; Filter {}", variantSource)
        var spy = Qt.createQmlObject("import QtTest 1.2; SignalSpy { signalName: 'typesChanged' }", variantSource)
        spy.target = filter
        filter.types = ["x", "y"]
        compare(filter.type, "x")
        filter.type = "z"
        compare(filter.types, ["z"])
        filter.types = ["z"]
        compare(spy.count, 3)
        filter.destroy()
        spy.destroy()
    }
}
