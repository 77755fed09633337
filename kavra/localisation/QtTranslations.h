#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace kavra {

// Qt's own texts (standard buttons such as Yes and Cancel, the file and input
// dialogs, key names in menus) in the language the user chose, so that they
// match the language files. A language folder is named after the language,
// in its own words ("Deutsch") or in English ("German").
class QtTranslations {
public:
    // The locale of the language that the folder is named after; the C locale
    // when no language goes by that name.
    static QLocale LocaleOfLanguage(const QString& folderName);

    // Installs Qt's translations for that language into `app`, in place of
    // those installed for another language before. False when
    // there are none to install: English, an unknown name, or a system
    // without Qt's translation files (Qt's English texts stay).
    [[nodiscard]] static bool Install(QCoreApplication& app, const QString& folderName);
};

} // namespace kavra
