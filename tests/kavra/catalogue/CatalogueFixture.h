#pragma once

#include "catalogue/StandingDataStore.h"
#include "platform/PosixPlatform.h"
#include "app/AppContext.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"
#include "app/CatalogueStorage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavra::test {

// A fresh application folder with the shipped English texts loaded, so that
// messages arrive with their numbers and standing data has its lists.
struct CatalogueFixture : ::testing::Test {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    PosixPlatform platform;
    AppContext context{dir.path(), prompter, platform};

    void SetUp() override
    {
        context.localiser.SetLanguageFolder(QStringLiteral(KAVRA_DATA_DIR "/Languages/English"));
        ASSERT_TRUE(context.localiser.LoadMessagesFromResource());
        ASSERT_TRUE(context.localiser.LoadPreceduralTextFromResource());
        CatalogueStorage::SetDisplayTypesAndColours(context);
    }

    Catalogue& catalogue() { return context.catalogue; }
    QString file(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& text) { writeBytes(file(name), text); }
};

} // namespace kavra::test
