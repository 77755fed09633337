#include "files/TextFile.h"
#include "localisation/clsLocaliser.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace kavra;

namespace {

const QString LanguagesFolder = QStringLiteral(KAVRA_DATA_DIR "/Languages");
const QString English = QStringLiteral("English");
const QString Reserved = QStringLiteral("(reserved)");
const char* const TextFiles[] = {clsLocaliser::ControlTextFile, clsLocaliser::MessageFile,
                                 clsLocaliser::RuntimeTextFile};
const char* const StandingDataFiles[] = {"CountriesOfOrigin.LRC", "GameGenres.LRC"};

// What each shipped language calls the entry that opens both standing-data
// lists: games point at it by position when their genre or country is unknown.
const QHash<QString, QString> UnknownEntry{{English, QStringLiteral("Unknown")},
                                           {QStringLiteral("Deutsch"), QStringLiteral("Unbekannt")}};

// Messages always shown with a replacement text, so their wording must place it.
const QList<Message> MessagesWithReplacement{
    Message::RemoveGame, Message::FileNotWritten, Message::CopyGamesToo, Message::DeleteEmulator,
    Message::FileUnreadable, Message::ChangeKeptUnsaved, Message::DeleteListEntry, Message::NoOpenerForType,
    Message::FileNotFound, Message::FileNotOpened, Message::OpenOutput, Message::ConfigurationUnreadable,
    Message::ProgramNotFound, Message::GameFileNotFound, Message::ZipDamaged, Message::RemoveAllGames,
    Message::NoExtractPath, Message::EmulatorExported, Message::RemoveMissingGames, Message::ZipUnreadable,
    Message::UntestedGame, Message::GameWorked, Message::NewExtractPathForGames, Message::InsertVolume,
    Message::ShortcutMade, Message::MissingGamesRemoved, Message::EmulatorNameCharacter,
    Message::EmulatorNameTooLong, Message::EmulatorNameDuplicate, Message::MatchTextNotANumber,
    Message::NamesLeftUnreplaced, Message::NoGamesToWrite, Message::NotAResourceFile, Message::DuplicateNames,
    Message::ImportedNameTaken, Message::MediaSearchFailed, Message::GamesNotImported, Message::EmulatorNameReserved,
    Message::ResourceDamaged, Message::CatalogueNotCreated, Message::StandaloneDataUnreadable,
    Message::StatisticsNotSaved, Message::EndedWithErrorNotCounted, Message::EndedWithError, Message::ProgramMissing,
    Message::ProgramNotExecutable, Message::NoFunctionOutput, Message::DuplicateEntry,
    Message::SingleGameKeepsOneGame, Message::PresetNotMade, Message::SetupProblems};

// Run-time text numbers the windows and tools ask for.
QList<int> UsedRuntimeTexts()
{
    QList<int> used;
    for (int n = 0; n <= 25; ++n)
        used << n;
    used << 28 << 29 << 30 << 31 << 33 << 34 << 38 << 39 << 40 << 41 << 42 << 43 << 44 << 45 << 46 << 48 << 49
         << 50 << 51;
    for (int n = 54; n <= 73; ++n)
        used << n;
    used << 76 << 79 << 80 << 81 << 84 << 87 << 88 << 89 << 90 << 91 << 92 << 93 << 94 << 97 << 98 << 99 << 100
         << 101 << 102 << 103 << 106 << 116 << 117 << 118 << 120 << 127 << 128 << 129 << 130 << 131 << 132
         << 133 << 134 << 135 << 139 << 140 << 141 << 142 << 143 << 144 << 145;
    for (int n = 149; n <= 202; ++n)
        used << n;
    for (int n = 204; n <= 223; ++n)
        used << n;
    used << 225 << 227 << 229;
    for (int n = 231; n <= 239; ++n)
        used << n;
    for (int n = 241; n <= 252; ++n)
        used << n;
    for (int n = 254; n <= 266; ++n)
        used << n;
    for (int n = 290; n <= 297; ++n)
        used << n;
    for (int n = 320; n <= 340; ++n)
        used << n;
    for (int n = 350; n <= 362; ++n)
        used << n;
    return used;
}

// Texts used as file-dialog filters: "description|patterns".
const QList<int> FilterTexts{106, 160, 161, 162, 163, 164, 165, 243, 244, 245, 259, 262};
// Filters whose patterns the media search reads after the first "|": one pair only.
const QList<int> MediaKindFilters{162, 164, 243, 244, 245};

// RuntimeTextItem(N) calls with a literal number in the program's sources.
QSet<int> NumbersCalledInSources(const char* function)
{
    const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(\\s*(\\d+)").arg(QLatin1String(function)));
    QSet<int> numbers;
    QDirIterator it(QStringLiteral(KAVRA_KAVRA_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = ReadWholeFile(it.next());
        for (auto match = call.globalMatch(source); match.hasNext();)
            numbers.insert(match.next().captured(1).toInt());
    }
    return numbers;
}

// Language folder names; plain strings so that failures print them readably.
std::vector<std::string> ShippedLanguages()
{
    std::vector<std::string> languages;
    for (const QString& folder : QDir(LanguagesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        languages.push_back(folder.toStdString());
    return languages;
}

std::vector<std::string> Translations()
{
    std::vector<std::string> languages = ShippedLanguages();
    std::erase(languages, English.toStdString());
    return languages;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                    '_');
    return name;
}

QString LanguageFile(const QString& language, const char* name)
{
    return LanguagesFolder + u'/' + language + u'/' + QLatin1String(name);
}

QStringList Lines(const QString& language, const char* name)
{
    bool ok = false;
    QStringList lines = ReadLines(LanguageFile(language, name), &ok);
    EXPECT_TRUE(ok) << language.toStdString() << '/' << name;
    return lines;
}

// Every language's texts, loaded as the program loads them.
class LanguageFiles : public ::testing::TestWithParam<std::string> {
protected:
    static QString Language() { return QString::fromStdString(GetParam()); }

    void SetUp() override
    {
        ASSERT_TRUE(localiser.LoadControlText());
        ASSERT_TRUE(localiser.LoadMessagesFromResource());
        ASSERT_TRUE(localiser.LoadPreceduralTextFromResource());
        ASSERT_TRUE(prompter.messages.isEmpty()); // no control text line of an unknown kind
    }

    PromptMessage Shown(Message message, const QString& replacement = {})
    {
        localiser.DisplayMessage(message, replacement, msgbox::Exclamation);
        return prompter.messages.last();
    }

    test::ScriptedPrompter prompter;
    clsLocaliser localiser{prompter, LanguagesFolder + u'/' + Language()};
};

// A translation against the English files, line by line.
class TranslatedFiles : public ::testing::TestWithParam<std::string> {
protected:
    static QString Language() { return QString::fromStdString(GetParam()); }
};

// The parts of a text the program fills in or acts on: replacement markers,
// "[#GN#]"-style fields and "%1" arguments, sorted, as one readable string.
std::string Placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("\\[#!.*?!#\\]|\\[#[A-Z]+#\\]|%\\d"));
    QStringList found;
    for (auto match = marker.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    found.sort();
    return found.join(u' ').toStdString();
}

// The access letters of a caption; "&&" is a literal ampersand.
int AccessLetters(const QString& caption)
{
    int count = 0;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            ++count;
        ++i;
    }
    return count;
}

// A text split at "|" into description and pattern pairs, each pattern "*.ext".
bool IsFileFilter(const QStringList& parts)
{
    if (parts.size() < 2 || parts.size() % 2 != 0)
        return false;
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        for (const QString& pattern : parts[i].split(u';')) {
            if (!pattern.startsWith(QLatin1String("*.")))
                return false;
        }
    }
    return true;
}

struct LineParts {
    QString key;  // what the program finds the line by
    QString text; // what the user reads
};

LineParts Split(const char* file, const QString& line)
{
    if (QLatin1String(file) == QLatin1String(clsLocaliser::ControlTextFile)) {
        const qsizetype colon = line.indexOf(u':');
        return {line.left(colon), line.mid(colon + 1).trimmed()};
    }
    const bool numbered = line.size() >= 6 && line.mid(3, 3).toInt() > 0;
    // Comment lines carry no key; their wording is free.
    return numbered ? LineParts{line.left(6), line.mid(7)} : LineParts{};
}

} // namespace

TEST(ShippedLanguages, EnglishAndEveryTranslationAreShippedWithTheirListsKnown)
{
    const std::vector<std::string> languages = ShippedLanguages();
    EXPECT_NE(std::find(languages.cbegin(), languages.cend(), English.toStdString()), languages.cend());
    EXPECT_FALSE(Translations().empty());
    for (const std::string& language : languages)
        EXPECT_TRUE(UnknownEntry.contains(QString::fromStdString(language))) << "add the unknown entry of " << language;
}

TEST_P(LanguageFiles, FilesAreUtf8WithCrLfLineEndsAndReadBackUnchanged)
{
    for (const char* name : TextFiles) {
        QFile file(LanguageFile(Language(), name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << name; // the mark would join the first line
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        EXPECT_FALSE(utf8.hasError()) << name;
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << name;
        EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n")) << name;
        EXPECT_TRUE(bytes.endsWith("\r\n")) << name;
        // What the program reads is what the file holds, letters beyond ASCII included.
        EXPECT_TRUE(JoinLines(ReadLines(file.fileName())) == text) << name;
    }
}

// Each position is one message, and 0 is what the prompter is told for the
// few fixed texts, so no named message may sit there.
TEST(MessageNames, EveryNameHasAPositionOfItsOwn)
{
    QHash<int, std::string_view> named;
    for (const NamedMessage& message : AllMessages) {
        const int position = static_cast<int>(message.message);
        EXPECT_GT(position, 0) << message.name;
        EXPECT_FALSE(named.contains(position))
            << message.name << " and " << named.value(position) << " share position " << position;
        named.insert(position, message.name);
    }
}

// A name pointing at a held ("(reserved)"), empty or missing message fails here.
TEST_P(LanguageFiles, EveryNamedMessageHasAText)
{
    for (const NamedMessage& message : AllMessages) {
        const std::string shown = Shown(message.message).text.toStdString();
        EXPECT_NE(shown, clsLocaliser::OutOfDateMessage) << message.name;
        EXPECT_FALSE(QString::fromStdString(shown).trimmed().isEmpty()) << message.name;
        EXPECT_NE(shown, Reserved.toStdString()) << message.name;
    }
}

TEST_P(LanguageFiles, MessagesGivenAReplacementShowIt)
{
    for (const Message message : MessagesWithReplacement) {
        const PromptMessage shown = Shown(message, QStringLiteral("Games.KAV"));
        EXPECT_TRUE(shown.text.contains("Games.KAV")) << MessageName(message);
        EXPECT_FALSE(shown.text.contains("[#!")) << MessageName(message);
    }
}

TEST_P(LanguageFiles, EveryRuntimeTextInUseHasAText)
{
    const QSet<int> called = NumbersCalledInSources("RuntimeTextItem");
    EXPECT_TRUE(called.contains(220)); // the scan sees the program's own calls
    QList<int> numbers = UsedRuntimeTexts();
    numbers.append(called.values());
    for (int number : numbers) {
        const QString text = localiser.RuntimeTextItem(number);
        EXPECT_FALSE(text.trimmed().isEmpty()) << "run-time text " << number;
        EXPECT_NE(text, Reserved) << "run-time text " << number;
    }
}

TEST_P(LanguageFiles, ParameterEditorTellsEditingFromAddingByTheFirstFourCharacters)
{
    EXPECT_EQ(localiser.RuntimeTextItem(6).left(4), localiser.RuntimeTextItem(97).left(4));
    EXPECT_NE(localiser.RuntimeTextItem(21).left(4), localiser.RuntimeTextItem(97).left(4));
}

TEST_P(LanguageFiles, FilterTextsAreDescriptionAndPatternPairs)
{
    for (int number : FilterTexts) {
        const QStringList parts = localiser.RuntimeTextItem(number).split(u'|');
        ASSERT_EQ(parts.size() % 2, 0) << "run-time text " << number;
        for (qsizetype i = 1; i < parts.size(); i += 2) {
            for (const QString& pattern : parts[i].split(u';'))
                EXPECT_TRUE(pattern.startsWith("*.")) << "run-time text " << number;
        }
        if (MediaKindFilters.contains(number)) {
            EXPECT_EQ(parts.size(), 2) << "run-time text " << number;
        }
    }
}

TEST_P(LanguageFiles, CaptionsHaveAtMostOneAccessLetter)
{
    for (const ControlTextEntry& entry : localiser.ControlTexts()) {
        EXPECT_LE(AccessLetters(entry.strCaption), 1)
            << entry.strFormName.toStdString() << '.' << entry.strControlName.toStdString();
    }
}

TEST_P(LanguageFiles, NoTooltipIsTakenOverByTheCaptionOfAnotherControl)
{
    // A caption line joins the tooltip line before it: both must name the same control.
    const QStringList lines = ReadLines(LanguageFile(Language(), clsLocaliser::ControlTextFile));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString key = lines[i].section(u':', 0, 0);
        const QString previous = lines[i - 1].section(u':', 0, 0);
        if (key.endsWith(QLatin1String(".C")) && previous.endsWith(QLatin1String(".T"))) {
            EXPECT_EQ(previous.chopped(2).toStdString(), key.chopped(2).toStdString()) << "line " << i + 1;
        }
    }
}

TEST_P(LanguageFiles, StandingDataListsStartWithTheUnknownEntry)
{
    for (const char* name : StandingDataFiles) {
        const QStringList entries = Lines(Language(), name);
        EXPECT_EQ(entries.value(0).toStdString(), UnknownEntry.value(Language()).toStdString()) << name;
        EXPECT_GT(entries.size(), 10) << name;
        EXPECT_LE(entries.size(), 256) << name;
        EXPECT_FALSE(entries.contains(QString())) << name;
    }
}

// Texts a user of this platform reads name its things, not Windows' ones.
// The box that blocks the Windows keys is shown on Windows only.
TEST_P(LanguageFiles, TextsShownHereNameNoWindowsOnlyThings)
{
    const QStringList windowsWords{"start menu", "Startmenü", "Volume name", "Datenträgername", "runme.bat",
                                   "Windows keys", "Windows-Tasten"};
    const QString windowsOnly = QStringLiteral("frmPreferences.chkDisableWindowsKeys.");
    static const QRegularExpression marker(QStringLiteral("\\[#!.*?!#\\]")); // replaced before it is shown
    for (const char* file : TextFiles) {
        for (QString line : Lines(Language(), file)) {
            if (line.startsWith(windowsOnly))
                continue;
            line.remove(marker);
            for (const QString& word : windowsWords)
                EXPECT_FALSE(line.contains(word, Qt::CaseInsensitive)) << file << ": " << line.toStdString();
        }
    }
}

TEST(EnglishFiles, TextsQuotedByTheProgramKeepTheirWording)
{
    test::ScriptedPrompter prompter;
    clsLocaliser localiser{prompter, LanguagesFolder + u'/' + English};
    ASSERT_TRUE(localiser.LoadPreceduralTextFromResource());
    const QStringList columns{"Name", "Path", "Extraction Path", "Extracted File To Use", "Information File",
                              "Preview File"};
    for (int n = 0; n < columns.size(); ++n)
        EXPECT_EQ(localiser.RuntimeTextItem(n), columns[n]);
    EXPECT_EQ(localiser.RuntimeTextItem(128), "Flyer File");
    EXPECT_EQ(localiser.RuntimeTextItem(129), "Cabinet File");
}

TEST_P(TranslatedFiles, EveryLineKeepsItsKeyPlaceholdersAndReservedState)
{
    for (const char* name : TextFiles) {
        const QStringList english = Lines(English, name);
        const QStringList translated = Lines(Language(), name);
        ASSERT_EQ(translated.size(), english.size()) << name;
        for (qsizetype i = 0; i < english.size(); ++i) {
            const LineParts from = Split(name, english[i]);
            const LineParts to = Split(name, translated[i]);
            const std::string where = std::string(name) + " line " + std::to_string(i + 1);
            EXPECT_EQ(to.key.toStdString(), from.key.toStdString()) << where;
            EXPECT_EQ(Placeholders(to.text), Placeholders(from.text)) << where;
            // Held numbers stay held, and only they, so texts filled in later keep their place.
            EXPECT_EQ(to.text.isEmpty(), from.text.isEmpty()) << where;
            EXPECT_EQ(to.text == Reserved, from.text == Reserved) << where;
            // The program joins such texts to a name or number that follows.
            EXPECT_EQ(to.text.endsWith(u' '), from.text.endsWith(u' ')) << where;
            if (from.key.endsWith(QLatin1String(".C")) && !from.key.contains(QLatin1String("[CAPTION]"))) {
                EXPECT_EQ(AccessLetters(to.text), AccessLetters(from.text)) << where;
            }
            // File-dialog patterns are not words: they stay as they are. A "|" in
            // other texts (a message naming the character) is only a word.
            const QStringList fromParts = from.text.split(u'|');
            if (!IsFileFilter(fromParts))
                continue;
            const QStringList toParts = to.text.split(u'|');
            ASSERT_EQ(toParts.size(), fromParts.size()) << where;
            for (qsizetype p = 1; p < fromParts.size(); p += 2)
                EXPECT_EQ(toParts[p].toStdString(), fromParts[p].toStdString()) << where;
        }
    }
}

TEST_P(TranslatedFiles, StandingDataListsKeepEveryPosition)
{
    // Games store their genre and country by position in these lists.
    for (const char* name : StandingDataFiles)
        EXPECT_EQ(Lines(Language(), name).size(), Lines(English, name).size()) << name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFiles, ::testing::ValuesIn(ShippedLanguages()), TestName);
INSTANTIATE_TEST_SUITE_P(Shipped, TranslatedFiles, ::testing::ValuesIn(Translations()), TestName);
