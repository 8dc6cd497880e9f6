#include "lumora/shell/translation_loader.h"

#include <plog/Log.h>

#include <QLocale>
#include <QTranslator>

bool loadTranslation(QTranslator& translator, const QString& folder, const QString& currentLang,
                     const QStringList& uiLanguages) {
    const QString name = "quillet_" + QString(currentLang).replace("-", "_");
    if (translator.load(folder + name)) {
        PLOGI << "sysLang: load .qm file success: " << name.toStdString();
        return true;
    }
    PLOGI << "sysLang: load .qm file failed: " << name.toStdString();
    for (const QString& entry : uiLanguages) {
        const QString candidate = "quillet_" + QLocale(entry).name();
        PLOGI << "uiLanguages: try to load .qm file" << candidate.toStdString();
        if (translator.load(folder + candidate)) {
            PLOGI << "uiLanguages: load .qm file success";
            return true;
        }
        PLOGI << "uiLanguages: load .qm file failed," << (folder + candidate).toStdString();
    }
    return false;
}
