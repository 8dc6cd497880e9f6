import QtQuick
import QtTest

// Every test function passes; only the binding loop and the failed assignment below
// must make the runner fail.
TestCase {
    name: "RunnerFailsOnWarning"

    Item {
        id: loop
        width: height + 1
        height: width + 1
    }
    Item {
        id: wrongType
        property int count: undefinedHere ? 1 : 2
    }

    function test_passes() {
        verify(loop !== null)
        verify(wrongType !== null)
    }
}
