import QtQuick 2.0
import QtTest 1.2
import QuickFlux 1.1

TestCase {
    name: "KeyTable"

    KeyTable {
        id: keys
        objectName: "keep"
        property string named: "custom"
        property string unnamed
    }

    KeyTable {
        id: typed
        property string title: "Hello"
        property point origin: Qt.point(1.5, -2)
        property point corner: Qt.point(0, 0)
        property rect area: Qt.rect(0.25, 1.5, 640.75, 480.125)
        property bool flag: true
        property int count: 3
        property real ratio: 0.5
        property var skipped: 1
    }

    function test_unsetKeysTakeTheirOwnName() {
        compare(keys.named, "custom")
        compare(keys.unnamed, "unnamed")
        compare(keys.objectName, "keep")
    }

    function test_headerListsSupportedKeysInOrder() {
        compare(typed.genHeaderFile("Keys"),
                "#pragma once\n#include <QString>\n\n#include <QPointF>\n#include <QRectF>\nclass Keys {\n\npublic:\n\n"
                + "    static QString title;\n\n    static QPointF origin;\n\n    static QPointF corner;\n\n"
                + "    static QRectF area;\n\n    static bool flag;\n\n    static int count;\n\n"
                + "    static qreal ratio;\n\n};\n")
    }

    function test_sourceKeepsValuesAndFractions() {
        compare(typed.genSourceFile("Keys", "keys.h"),
                "#include \"keys.h\"\n\nQString Keys::title = \"Hello\";\n\n"
                + "QPointF Keys::origin = QPointF(1.5,-2);\n\nQPointF Keys::corner = QPointF(0,0);\n\n"
                + "QRectF Keys::area = QRectF(0.25,1.5,640.75,480.125);\n\nbool Keys::flag = true;\n\n"
                + "int Keys::count = 3;\n\nqreal Keys::ratio = 0.5;\n")
    }
}
