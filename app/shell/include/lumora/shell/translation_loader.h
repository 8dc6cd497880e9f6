// Picks the program's translation from the "language" folder: the user's language
// first, then each of the system's UI languages in order.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

// Loads "quillet_<lang>" (with '-' turned into '_') from `folder`, else the first
// "quillet_<locale name>" of `uiLanguages` that loads. True when one was loaded;
// installing it is the caller's choice.
bool loadTranslation(QTranslator& translator, const QString& folder, const QString& currentLang,
                     const QStringList& uiLanguages);

// Qt's own catalogs (its dialogs, standard buttons and file errors) from `folder` for
// `language`, the language of the program's loaded catalog ("de_DE"), so that Qt's texts follow
// the interface; none for English, the language Qt's texts are written in, or without files.
std::vector<std::unique_ptr<QTranslator>> loadQtTranslations(const QString& language, const QString& folder);
