// Picks the program's translation from the "language" folder: the user's language
// first, then each of the system's UI languages in order.
#pragma once

#include <QString>
#include <QStringList>

class QTranslator;

// Loads "quillet_<lang>" (with '-' turned into '_') from `folder`, else the first
// "quillet_<locale name>" of `uiLanguages` that loads. True when one was loaded;
// installing it is the caller's choice.
bool loadTranslation(QTranslator& translator, const QString& folder, const QString& currentLang,
                     const QStringList& uiLanguages);
