/*
 * Runs the QML test cases with the statically linked QuickFlux plug-in.
 */
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuickFluxPlugin)

QUICK_TEST_MAIN(quickflux)
