pragma Singleton
import QtQuick
import QuickFlux 1.1

// The one application store, fed by the application dispatcher.
RootStore {
    bindSource: AppDispatcher
}
