/*
 * Checks how a language folder's name chooses Qt's own translations. LocaleOfLanguage maps native,
 * lowercase or English names to a QLocale language and anything else to C. Install loads Qt's
 * translations into the application only for a known language other than English, after which
 * QCoreApplication::translate returns translated button texts.
 */
#include "localisation/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace kavra;

TEST(QtTranslations, LanguageFoldersAreNamedInTheirOwnLanguageOrInEnglish)
{
    const struct {
        const char* folder;
        QLocale::Language language;
    } cases[] = {
        {"Deutsch", QLocale::German},   {"deutsch", QLocale::German},  {"German", QLocale::German},
        {"Français", QLocale::French},  {"English", QLocale::English}, {"Nederlands", QLocale::Dutch},
        {"Klingonisch", QLocale::C},    {"", QLocale::C},              {"  ", QLocale::C},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QtTranslations::LocaleOfLanguage(QString::fromUtf8(c.folder)).language(), c.language)
            << c.folder;
    }
}

TEST(QtTranslations, GermanGivesQtsOwnButtonsGermanTexts)
{
    QCoreApplication& app = *QCoreApplication::instance();
    // English needs no translation and an unknown name has none, so both calls return false and
    // leave Cancel untranslated.
    EXPECT_FALSE(QtTranslations::Install(app, QStringLiteral("English")));
    EXPECT_FALSE(QtTranslations::Install(app, QStringLiteral("Klingonisch")));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    ASSERT_TRUE(QtTranslations::Install(app, QStringLiteral("Deutsch")))
        << "Qt's translations missing from " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()
        << " (scripts/install-deps.sh installs them)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    // Deleting the translators found as children of the application uninstalls them, so the check
    // below shows Qt's English texts are back for later tests.
    qDeleteAll(app.findChildren<QTranslator*>());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}
