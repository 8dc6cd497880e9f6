import QtQuick 2.0
import QtTest 1.2
import QuickFlux 1.1

TestCase {
    name: "ActionCreator"

    Dispatcher { id: local }
    Dispatcher { id: other }

    ActionCreator {
        id: creator
        dispatcher: local
        signal dataLoaded
        signal picked(var item, string label)
        function open(path) { dispatch("open", {path: path}) }
    }

    ActionCreator { id: defaultCreator; signal viaApp(int n) }

    property var received: []

    Connections {
        target: local
        function onDispatched(type, message) { received.push({type: type, message: message}) }
    }

    SignalSpy { id: changes; target: creator; signalName: "dispatcherChanged" }

    function init() { received = []; creator.dispatcher = local; changes.clear() }

    function test_signalWithoutParametersDispatchesAnEmptyObject() {
        creator.dataLoaded()
        compare(received.length, 1)
        compare(received[0].type, "dataLoaded")
        compare(JSON.stringify(received[0].message), "{}")
    }

    function test_signalArgumentsArriveByParameterName() {
        creator.picked({id: 7}, "seven")
        compare(received.length, 1)
        compare(received[0].type, "picked")
        compare(received[0].message.item.id, 7)
        compare(received[0].message.label, "seven")
    }

    function test_functionsDispatchThroughTheDispatcher() {
        creator.open("/tmp/a")
        compare(received[0].type, "open")
        compare(received[0].message.path, "/tmp/a")
    }

    function test_retargetingMovesSignalsToTheNewDispatcher() {
        var elsewhere = []
        var id = other.addListener(function(type) { elsewhere.push(type) })
        creator.dispatcher = other
        creator.dataLoaded()
        other.removeListener(id)
        compare(received.length, 0)
        compare(elsewhere, ["dataLoaded"])
    }

    function test_sameDispatcherStillSignalsAChange() {
        creator.dispatcher = local
        compare(changes.count, 1)
        compare(received.length, 0)
    }

    function test_keyTableListsSignalsOnly() {
        compare(creator.genKeyTable(), "pragma Singleton\nimport QtQuick 2.0\nimport QuickFlux 1.0\n\nKeyTable {\n\n"
                + "    property string dataLoaded;\n\n    property string picked;\n\n}")
    }

    function test_defaultDispatcherIsTheApplicationDispatcher() {
        compare(defaultCreator.dispatcher, AppDispatcher)
        var seen = []
        var id = AppDispatcher.addListener(function(type, message) { seen.push(type + ":" + message.n) })
        defaultCreator.viaApp(4)
        AppDispatcher.removeListener(id)
        compare(seen, ["viaApp:4"])
    }
}
