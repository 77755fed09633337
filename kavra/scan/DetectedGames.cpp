/*
 * Reviews the games a scan found, kept in a list with one empty spare record at its end: the
 * constructor adds it when missing, Rows and Remove skip it, and Duplicate fills it and appends a
 * new one. The column set and row texts follow the emulator's single-image setting, read from the
 * catalogue on each call. Remove and CountUnresolvedSingleImageZipFiles may show messages through
 * the localiser.
 */
#include "scan/DetectedGames.h"

#include "app/AppContext.h"
#include "prompts/Prompter.h"
#include "scan/MultiAddMerge.h"

namespace kavra {

namespace {
constexpr int kCopyOfText = 10;
} // namespace

DetectedGames::DetectedGames(AppContext& context, int emulatorIndex, QList<GameRecord> foundGames,
                             QStringList genres, QStringList origins)
    : m_context(context), m_emulator(emulatorIndex), m_found(std::move(foundGames)), m_genres(std::move(genres)),
      m_origins(std::move(origins))
{
    // A record equal to a default GameRecord counts as the spare, so a list that already ends with
    // one gets no second.
    if (m_found.isEmpty() || !(m_found.constLast() == GameRecord{}))
        m_found.append(GameRecord{});
}

bool DetectedGames::SingleImage() const
{
    return m_context.catalogue.emulatorValue(EmulatorId(m_emulator)).booSingleImage;
}

QList<DetectedGames::Column> DetectedGames::Columns() const
{
    // Pairs of header text number and width in twips; column 3, the ZIP element, is present only
    // for single-image emulators.
    QList<Column> columns{{0, 700}, {1, 3400}, {2, 2400}};
    if (SingleImage())
        columns.append({3, 2000});
    columns.append({{4, 1500}, {5, 1650}, {128, 1650}, {129, 1650}});
    return columns;
}

QList<int> DetectedGames::Rows() const
{
    QList<int> rows;
    // i + 1 < size leaves the spare out.
    for (int i = 0; i + 1 < m_found.size(); ++i) {
        if (!m_found[i].strFile.isEmpty() && !m_found[i].booDeleted)
            rows.append(i);
    }
    return rows;
}

QString DetectedGames::RowKey(int foundIndex)
{
    return QString::number(foundIndex) + u'|';
}

QStringList DetectedGames::RowTexts(int foundIndex) const
{
    const GameRecord& game = m_found.at(foundIndex);
    QStringList texts{game.strName, game.strFile, game.strExtractionPath};
    if (SingleImage())
        texts.append(game.strZipElement);
    return texts;
}

int DetectedGames::Duplicate(int foundIndex)
{
    // Copied by value: the copy overwrites the spare's name before the source's name is read, and
    // foundIndex may name the spare itself.
    const GameRecord source = m_found.at(foundIndex);
    GameRecord& copy = m_found.last(); // the spare
    copy.intEmulator = m_emulator;
    copy.strName = m_context.localiser.RuntimeTextItem(kCopyOfText) + source.strName;
    copy.strFile = source.strFile;
    copy.strExtractionPath = source.strExtractionPath;
    copy.strZipElement = source.strZipElement;
    copy.booUseZipNameAsIdentifier = source.booUseZipNameAsIdentifier;
    copy.strPreviewImage = source.strPreviewImage;
    copy.strInfoFile = source.strInfoFile;
    copy.strFlyerImage = source.strFlyerImage;
    copy.strCabinetImage = source.strCabinetImage;
    // The media the scan found for the game belong to the copy as much as
    // the legacy media names do; and values go with their flags.
    copy.MediaLocations = source.MediaLocations;
    // Parameter settings go with the copy only when the emulator has more than one parameter;
    // otherwise the spare's own lists stay.
    if (m_context.catalogue.emulatorValue(EmulatorId(m_emulator)).Parameters.size() > 1) {
        copy.ParameterOn = source.ParameterOn;
        copy.ParameterValues = source.ParameterValues;
    }
    m_found.append(GameRecord{});
    // Example: three games and the spare make five records after the append, and the copy sits at
    // 5 - 2 = 3.
    return int(m_found.size()) - 2;
}

bool DetectedGames::Remove(int foundIndex)
{
    // Out of range, the spare, and a game already removed are refused without asking.
    if (foundIndex < 0 || foundIndex + 1 >= m_found.size() || m_found[foundIndex].booDeleted)
        return false;
    if (m_context.localiser.DisplayMessage(Message::RemoveFoundGame, QString(),
                                           msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2)
        != msgbox::AnswerYes)
        return false;
    m_found[foundIndex].booDeleted = true;
    return true;
}

DetectedGames::Unresolved DetectedGames::CountUnresolvedSingleImageZipFiles(bool showMessage)
{
    Unresolved unresolved;
    if (!SingleImage())
        return unresolved;
    // The spare is passed through the checks as well.
    for (const GameRecord& game : m_found) {
        if (MultiAddMerge::IsMerged(game) && MultiAddMerge::IsUnresolvedZipGame(m_context, m_emulator, game))
            ++unresolved.count;
    }
    // OK stays enabled only when no game was counted; the message shows only when one was and
    // showMessage is set.
    unresolved.okEnabled = unresolved.count == 0;
    if (unresolved.count > 0 && showMessage)
        m_context.localiser.DisplayMessage(Message::UnresolvedZipFiles, QString(), msgbox::Information);
    return unresolved;
}

} // namespace kavra
