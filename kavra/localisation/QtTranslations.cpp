#include "localisation/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kavra {

QLocale QtTranslations::LocaleOfLanguage(const QString& folderName)
{
    const QString name = folderName.trimmed();
    if (name.isEmpty())
        return QLocale::c();
    for (int value = QLocale::C + 1; value <= QLocale::LastLanguage; ++value) {
        const auto language = static_cast<QLocale::Language>(value);
        const QLocale locale(language);
        if (locale.language() != language)
            continue; // a value Qt keeps only as an alias, or without locale data
        if (name.compare(locale.nativeLanguageName(), Qt::CaseInsensitive) == 0
            || name.compare(QLocale::languageToString(language), Qt::CaseInsensitive) == 0)
            return locale;
    }
    return QLocale::c();
}

bool QtTranslations::Install(QCoreApplication& app, const QString& folderName)
{
    // A language chosen while Kavra runs replaces the one it started with.
    for (QTranslator* installed : app.findChildren<QTranslator*>(QStringLiteral("KavraQtTranslations"),
                                                                  Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const QLocale locale = LocaleOfLanguage(folderName);
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return false;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QStringLiteral("KavraQtTranslations"));
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace kavra
