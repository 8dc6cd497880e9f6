import QtQuick 2.0
import QtTest 1.2
import QuickFlux 1.1

TestCase {
    name: "Placeholder"
    function test_import() { compare(typeof AppDispatcher, "object") }
}
