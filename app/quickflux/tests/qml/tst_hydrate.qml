import QtQuick 2.0
import QtTest 1.2
import QuickFlux 1.1

TestCase {
    name: "Hydrate"

    Dispatcher { id: dispatcher }

    Store {
        id: store
        objectName: "state"
        bindSource: dispatcher
        filterFunctionEnabled: true
        property int count: 2
        property string title: "t"
        property Store settings: Store { property bool dark: true }
        property Store missing: null
    }

    function test_storeLeavesOutItsFrameworkProperties() {
        compare(JSON.stringify(Hydrate.dehydrate(store)),
                JSON.stringify({count: 2, settings: {dark: true}, title: "t"}))
    }

    function test_rehydrateRestoresNestedState() {
        Hydrate.rehydrate(store, {count: 5, settings: {dark: false}})
        compare(store.count, 5)
        compare(store.settings.dark, false)
        store.count = 2
        store.settings.dark = true
    }
}
