#pragma once
// Qt's own texts (the buttons of its dialogs, the print dialog and the preview) in the user's
// language, from the translations the system has installed (Debian: qt6-translations-l10n).

class QCoreApplication;
class QLocale;
class QTranslator;

namespace nurukata::ui {

// Installs Qt's translation for the locale into the application, which owns it.
// Returns: the translator, or nullptr when the system has none for the locale (Qt then keeps
// its built-in English).
QTranslator* installQtTranslations(QCoreApplication& app, const QLocale& locale);

}  // namespace nurukata::ui
