import QtQuick
import QuickFlux 1.1

Store {
    property alias appPrefs: appStore

    AppStore { id: appStore }
}
