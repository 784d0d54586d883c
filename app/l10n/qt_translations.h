// The UI language of every program (the app, the widgets, the share window):
// the catalogue's locale for the system's preferred languages, and Qt's own
// texts (dialog buttons, the file dialog) in that language.
#pragma once

#include <QString>
#include <QStringList>

#include "l10n/l10n.h"

namespace velmor {

// The catalogue's locale for the system's preferred UI languages, by the
// rules of resolveLocale.
Locale systemUiLocale();

// Installs Qt's translations for a catalogue locale name ("de", "zh_Hant",
// "pt_BR"): qtbase and qtdeclarative where the system has them. Replaces what an earlier call installed; English installs nothing. Returns
// the translation files loaded. Needs a QCoreApplication (else does nothing).
QStringList installQtTranslations(const QString& localeName);

// Removes what installQtTranslations installed.
void removeQtTranslations();

}  // namespace velmor
