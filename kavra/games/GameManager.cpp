#include "games/GameManager.h"

#include "catalogue/FieldBounds.h"
#include "app/AppContext.h"
#include "prompts/Prompter.h"
#include "catalogue/GamesStore.h"
#include "catalogue/ParameterChoices.h"
#include "emulators/EmulatorGames.h"
#include "emulators/ParameterEdits.h"
#include "files/PathNames.h"
#include "scan/DetectedGames.h"
#include "platform/Platform.h"
#include "text/TextTokens.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace kavra {

namespace {

constexpr int kSingleImageBrowseTitle = 93;
constexpr int kOtherBrowseTitle = 94;

bool EndsWithZip(const QString& path, bool withDot)
{
    return path.endsWith(withDot ? QLatin1String(".ZIP") : QLatin1String("ZIP"), Qt::CaseInsensitive);
}

bool IsListed(const ParameterRecord& parameter)
{
    if (parameter.bytType == ptFilenamePrefix || parameter.bytType == ptGlobalFunction
        || parameter.bytType == ptGameFileConfigEntry)
        return false;
    return !parameter.strDescription.isEmpty() || !parameter.strParameter.isEmpty();
}

const QList<ParameterRecord>& NoParameters()
{
    static const QList<ParameterRecord> none;
    return none;
}

} // namespace

GameManager::GameManager(AppContext& context) : m_context(context) {}

QList<GameManager::EmulatorEntry> GameManager::EmulatorEntries() const
{
    QList<EmulatorEntry> entries;
    const Catalogue& catalogue = m_context.catalogue;
    for (EmulatorId id : catalogue.emulators()) {
        const EmulatorRecord& emulator = catalogue.emulator(id);
        if (!emulator.booSingleGameEmulator)
            entries.append({id.value, emulator.strName});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const EmulatorEntry& a, const EmulatorEntry& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

void GameManager::Reset()
{
    m_game = GameRecord{};
    m_detected = nullptr;
    m_gameIndex = -1;
    m_emulator = -1;
    m_new = false;
    m_gameLoaded = false;
    m_statisticsReset = false;
    m_emulatorChanged = false;
    m_checked.clear();
}

void GameManager::EditNewGame()
{
    Reset();
    m_new = true;
}

const EmulatorRecord* GameManager::EmulatorRecordOf() const
{
    return std::as_const(m_context.catalogue).findEmulator(EmulatorId(m_emulator));
}

const QList<ParameterRecord>& GameManager::Parameters() const
{
    const EmulatorRecord* emulator = EmulatorRecordOf();
    return emulator ? emulator->Parameters : NoParameters();
}

const QStringList& GameManager::Genres() const
{
    return m_detected ? m_detected->Genres() : m_context.catalogue.gstrGenres;
}

const QStringList& GameManager::Origins() const
{
    return m_detected ? m_detected->Origins() : m_context.catalogue.gstrOrigins;
}

void GameManager::BindEmulator(int emulatorIndex)
{
    m_emulator = emulatorIndex;
    FitGameParameters(m_game, Parameters().size());
    m_checked = QList<bool>(Parameters().size(), false);
}

void GameManager::LoadCatalogueGame(int gameIndex, int emulatorIndex)
{
    Reset();
    const GameRecord* game = std::as_const(m_context.catalogue).findGame(GameId(gameIndex));
    if (!game)
        return;
    m_gameIndex = gameIndex;
    m_game = *game;
    BindEmulator(emulatorIndex >= 0 ? emulatorIndex : m_game.intEmulator);
    // The stored choices are shown as they are: the group rule waits.
    m_loadingForm = true;
    for (const ParameterRow& row : ParameterRows())
        Check(row.parameter, m_game.ParameterOn.value(row.parameter));
    m_loadingForm = false;
    if (!ZipNameIdentifierEnabled())
        m_game.booUseZipNameAsIdentifier = false;
    m_gameLoaded = true;
}

void GameManager::LoadFoundGame(DetectedGames& detected, int foundIndex)
{
    const QList<GameRecord>& found = detected.Found();
    if (foundIndex < 0 || foundIndex >= found.size())
        return;
    Reset();
    m_detected = &detected;
    m_gameIndex = foundIndex;
    m_game = found[foundIndex];
    BindEmulator(detected.EmulatorIndex());
    m_loadingForm = true;
    for (const ParameterRow& row : ParameterRows())
        Check(row.parameter, m_game.ParameterOn.value(row.parameter));
    m_loadingForm = false;
    if (!ZipNameIdentifierEnabled())
        m_game.booUseZipNameAsIdentifier = false;
    m_gameLoaded = true;
}

void GameManager::ChooseEmulator(int emulatorIndex)
{
    const EmulatorRecord* emulator = std::as_const(m_context.catalogue).findEmulator(EmulatorId(emulatorIndex));
    if (!emulator)
        return;
    m_emulatorChanged = true;
    // Choices made for another emulator's parameters mean nothing to this one.
    if (emulatorIndex != m_emulator) {
        m_game.ParameterOn = QList<bool>(std::max<qsizetype>(1, emulator->Parameters.size()), false);
        m_game.ParameterValues = QList<QString>(m_game.ParameterOn.size());
    }
    BindEmulator(emulatorIndex);
    SelectDefaults();
}

bool GameManager::AlternateExeEnabled() const
{
    const EmulatorRecord* emulator = EmulatorRecordOf();
    return emulator && !emulator->strAlternateEXE.isEmpty();
}

QList<GameManager::ParameterRow> GameManager::ParameterRows() const
{
    QList<ParameterRow> rows;
    const QList<ParameterRecord>& parameters = Parameters();
    for (int i = 0; i < parameters.size(); ++i) {
        const ParameterRecord& parameter = parameters[i];
        if (IsListed(parameter))
            rows.append({i, parameter.ShownName()});
    }
    return rows;
}

bool GameManager::IsChecked(int parameter) const
{
    return m_checked.value(parameter);
}

void GameManager::Check(int parameter, bool on)
{
    if (parameter < 0 || parameter >= m_checked.size())
        return;
    if (m_loadingForm)
        m_checked[parameter] = on;
    else
        ParameterChoices::Set(m_checked, Parameters(), parameter, on);
}

QList<int> GameManager::SetChecked(int parameter, bool on)
{
    const QList<bool> before = m_checked;
    Check(parameter, on);
    QList<int> changed;
    for (int i = 0; i < m_checked.size(); ++i) {
        if (m_checked[i] != before[i])
            changed.append(i);
    }
    return changed;
}

void GameManager::SelectDefaults()
{
    const QList<ParameterRecord>& parameters = Parameters();
    for (const ParameterRow& row : ParameterRows()) {
        const ParameterRecord& parameter = parameters[row.parameter];
        if (!parameter.booDefault)
            continue;
        // A game's value text of a floating-point range is in hundredths:
        // the default as "apply to all" writes it, never the bare number.
        if (HasAdvancedValue(parameter)) {
            const std::optional<QString> value = ParameterEdits::AppliedValue(parameter);
            if (value && !value->isEmpty())
                SetNewGameAdvancedInfo(row.parameter, *value);
        }
        Check(row.parameter, true);
    }
}

void GameManager::Toggle()
{
    for (const ParameterRow& row : ParameterRows())
        Check(row.parameter, !IsChecked(row.parameter));
}

void GameManager::CheckAll()
{
    for (const ParameterRow& row : ParameterRows())
        Check(row.parameter, true);
}

void GameManager::CheckNone()
{
    for (const ParameterRow& row : ParameterRows())
        Check(row.parameter, false);
}

bool GameManager::HasAdvancedValue(const ParameterRecord& parameter)
{
    return !parameter.Options.value(0).strValue.isEmpty() || !parameter.strRangeParameter.isEmpty();
}

bool GameManager::ShowsValueButton(int parameter) const
{
    const QList<ParameterRecord>& parameters = Parameters();
    if (parameter < 0 || parameter >= parameters.size())
        return false;
    const quint8 type = parameters[parameter].bytType;
    if (m_gameLoaded)
        return type == ptAdvancedSwitch || type == ptAdvancedConfigEntry;
    return HasAdvancedValue(parameters[parameter]);
}

void GameManager::SetNewGameAdvancedInfo(int parameter, const QString& value)
{
    if (parameter >= 0 && parameter < m_game.ParameterValues.size())
        m_game.ParameterValues[parameter] = value;
}

QString GameManager::GetNewGameAdvancedInfo(int parameter) const
{
    return m_game.ParameterValues.value(parameter);
}

void GameManager::UseAdvancedValue(int parameter, const QString& value)
{
    SetNewGameAdvancedInfo(parameter, value);
    if (m_context.settings.gbooSelectAfterAdvanced)
        Check(parameter, true);
}

QList<ParameterChoice> GameManager::ParameterTemplate() const
{
    QList<ParameterChoice> choices;
    for (const ParameterRow& row : ParameterRows()) {
        const bool on = IsChecked(row.parameter);
        choices.append({row.parameter, on, on ? GetNewGameAdvancedInfo(row.parameter) : QString()});
    }
    return choices;
}

int GameManager::BrowseTitleText() const
{
    const EmulatorRecord* emulator = EmulatorRecordOf();
    return emulator && emulator->booSingleImage ? kSingleImageBrowseTitle : kOtherBrowseTitle;
}

std::optional<ZipElementChoice::Result> GameManager::ImageFileChosen(const QString& file,
                                                                     const ZipElementChoice::Picker& picker)
{
    const EmulatorRecord* emulator = EmulatorRecordOf();
    const bool singleImage = emulator && emulator->booSingleImage;
    std::optional<ZipElementChoice::Result> zipChoice;
    if (singleImage || EndsWithZip(file, true)) {
        m_game.strFile = file;
        if (singleImage && EndsWithZip(file, false))
            zipChoice = DisplayZIPFiles(file, picker);
        if (EndsWithZip(file, true) && emulator)
            m_game.strExtractionPath = emulator->strExtractDirectory;
    } else {
        const QString folder = QFileInfo(file).absolutePath();
        m_game.strFile = emulator && emulator->booIncludeFullPath ? folder : QFileInfo(folder).fileName();
    }
    const Platform& platform = m_context.platform;
    m_game.strVolumeName = platform.volumeLabel(platform.driveOf(file).root);
    if (m_game.strName.isEmpty())
        m_game.strName = ProperCase(FileName(m_game.strFile, false));
    return zipChoice;
}

ZipElementChoice::Result GameManager::DisplayZIPFiles(const QString& zipPath, const ZipElementChoice::Picker& picker)
{
    const ZipElementChoice::Choice choice = ZipElementChoice::DisplayZIPFiles(m_context.localiser, zipPath, picker);
    if (choice.result != ZipElementChoice::Result::Unreadable)
        m_game.strZipElement = choice.element;
    return choice.result;
}

void GameManager::ImagePathLeft()
{
    const EmulatorRecord* emulator = EmulatorRecordOf();
    if (emulator && EndsWithZip(m_game.strFile, true)
        && m_game.strExtractionPath.compare(emulator->strExtractDirectory, Qt::CaseInsensitive) != 0)
        m_game.strExtractionPath = emulator->strExtractDirectory;
}

bool GameManager::ZipNameIdentifierEnabled() const
{
    const EmulatorRecord* emulator = EmulatorRecordOf();
    return emulator && !emulator->booSingleImage
        && m_game.strExtractionPath.compare(emulator->strExtractDirectory, Qt::CaseInsensitive) != 0;
}

QString GameManager::PlayCountText() const
{
    return m_statisticsReset || !m_gameLoaded ? QStringLiteral("0") : QString::number(m_game.lngPlayCount);
}

QString GameManager::PlayTimeText() const
{
    return m_statisticsReset || !m_gameLoaded ? NoPlayTimeText() : PlayTimeText(m_game.dtePlayTime);
}

QString GameManager::PlayTimeText(double playTime)
{
    // Only the time of day of the value shows: whole days drop out.
    const double dayFraction = playTime - std::floor(playTime);
    const qint64 seconds = qint64(std::llround(dayFraction * 86400.0)) % 86400;
    return QStringLiteral("%1h %2m %3s")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60);
}

int GameManager::SliderFromRating(float rating)
{
    return int(std::lround(rating * 2.0f));
}

float GameManager::RatingFromSlider(int slider)
{
    return float(slider) / 2.0f;
}

qint32 GameManager::SpinPlayers(qint32 players)
{
    return players == 0 ? 1 : players;
}

bool GameManager::NoListedParameterOn() const
{
    const QList<ParameterRow> rows = ParameterRows();
    return !rows.isEmpty()
        && std::none_of(rows.cbegin(), rows.cend(),
                        [this](const ParameterRow& row) { return IsChecked(row.parameter); });
}

void GameManager::Gather()
{
    const Catalogue& catalogue = m_context.catalogue;
    m_game.intEmulator = m_emulator;
    m_game.strGenre = Genres().value(m_game.bytGenre);
    m_game.strOrigin = Origins().value(m_game.bytOrigin);
    m_game.strDisplayType = catalogue.gstrDisplayTypes.value(m_game.bytDisplayType);
    m_game.strColourType = catalogue.gstrColourTypes.value(m_game.bytColourType);
    if (m_statisticsReset) {
        m_game.lngPlayCount = 0;
        m_game.dtePlayTime = 0;
    }
    FitGameParameters(m_game, Parameters().size());
    for (const ParameterRow& row : ParameterRows()) {
        const bool on = IsChecked(row.parameter);
        m_game.ParameterOn[row.parameter] = on;
        if (!on)
            m_game.ParameterValues[row.parameter].clear();
    }
}

bool GameManager::WriteGamesFileIfAsked()
{
    // Every change is saved within a moment; "Always update" saves the games
    // file here and now, and says so at once when it cannot.
    if (!m_context.settings.gbooAlwaysUpdateGames) {
        m_context.CatalogueChanged(CatalogueFile::Games);
        return true;
    }
    const FileWrite written = m_context.SaveFiles(CatalogueFile::Games);
    if (written)
        return true;
    m_context.localiser.DisplayMessage(Message::ChangeKeptUnsaved, QString::fromLatin1(GamesStore::FileName),
                                       msgbox::Exclamation, written.text());
    return false;
}

GameManager::SaveOutcome GameManager::Ok()
{
    if (m_detected) {
        Gather();
        m_detected->Found()[m_gameIndex] = m_game;
        return {SaveResult::Saved, m_gameIndex};
    }
    Catalogue& catalogue = m_context.catalogue;
    if (m_new) {
        if (m_emulator < 0) {
            m_context.localiser.DisplayMessage(Message::NoEmulatorChosen, QString(),
                                               msgbox::Information);
            return {SaveResult::NoEmulator, -1};
        }
        if (!ConfirmMultiAdd())
            return {SaveResult::Declined, -1};
        Gather();
        FieldBounds::Fit(m_game);
        const GameId added = catalogue.AddGame(m_game.strName, m_game.strFile, {}, {}, EmulatorId(m_emulator), false,
                                               {}, {}, {}, {}, {});
        catalogue.game(added) = m_game;
        m_gameIndex = added.value;
        m_new = false;
    } else {
        if (m_gameIndex < 0)
            return {SaveResult::Declined, -1};
        Gather();
        FieldBounds::Fit(m_game);
        GameRecord& stored = catalogue.game(GameId(m_gameIndex));
        const bool listed = stored.booListed;
        stored = m_game;
        stored.booListed = listed;
    }
    return {WriteGamesFileIfAsked() ? SaveResult::Saved : SaveResult::SavedNotWritten, m_gameIndex};
}

bool GameManager::ConfirmMultiAdd()
{
    return !NoListedParameterOn()
        || m_context.localiser.DisplayMessage(Message::NoParameterOn, QString(), msgbox::YesNo | msgbox::Question)
        == msgbox::AnswerYes;
}

} // namespace kavra
