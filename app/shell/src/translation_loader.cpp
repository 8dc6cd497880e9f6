#include "lumora/shell/translation_loader.h"

#include <plog/Log.h>

#include <QLocale>
#include <QTranslator>

#include <initializer_list>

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

std::vector<std::unique_ptr<QTranslator>> loadQtTranslations(const QString& language, const QString& folder) {
    std::vector<std::unique_ptr<QTranslator>> loaded;
    const QLocale locale(language);
    if (language.isEmpty() || locale.language() == QLocale::English || locale.language() == QLocale::C) {
        return loaded;
    }
    // "qt" gathers the base and multimedia catalogs; Qt Quick's dialogs have their own.
    for (const char* catalog : {"qt", "qtdeclarative"}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(locale, QString::fromLatin1(catalog), QStringLiteral("_"), folder)) {
            PLOGI << "Qt translation loaded: " << translator->filePath().toStdString();
            loaded.push_back(std::move(translator));
        } else {
            PLOGI << "no Qt translation " << catalog << " for " << language.toStdString() << " in "
                  << folder.toStdString();
        }
    }
    return loaded;
}
