/*
 * Drives the import/export wizard as plain state: the current stage, the text in the box, the
 * chosen task and emulator, and, for an import, which path question or parameter target is being
 * asked. Next and Back move between pages and store answers directly into the catalogue's copy of
 * the imported emulator. m_imported keeps the emulator as the file held it, so every page can
 * still show the other machine's value. CurrentPage() rebuilds what the window shows from this
 * state alone, and Browse() chooses a dialog from it in the same way.
 */
#include "import/ImportExportWizard.h"

#include "app/AppContext.h"
#include "catalogue/EmulatorsStore.h"
#include "files/PathNames.h"
#include "prompts/Prompter.h"
#include "app/CatalogueStorage.h"

#include <QFileInfo>

namespace kavra {

namespace {

// Run-time texts of the pages.
constexpr int kNextText = 23;
constexpr int kFinishText = 28;
constexpr int kContinueStatus = 92;
constexpr int kChooseTaskText = 22;
constexpr int kChooseEmulatorText = 24;
constexpr int kEmulatorFrame = 25;
constexpr int kExportFrame = 29;
constexpr int kExportText = 30;
constexpr int kExportStatus = 31;
constexpr int kImportFrame = 33;
constexpr int kImportText = 34;
constexpr int kGeneralQuestion = 158;
constexpr int kFinishImportText = 159;
constexpr int kFinishImportStatus = 38;
constexpr int kImportedValueLabel = 325;
// Browse dialogs.
constexpr int kExportTitle = 39;
constexpr int kImportTitle = 40;
constexpr int kEmulatorFileFilter = 161;
constexpr int kAllFilesFilter = 165;

// Index of the last entry of Question's table, so the path questions run from 0 to 5.
constexpr int kLastPathQuestion = 5;

// Passed to ImportPathQuestions::Targets as its test of whether a path exists on this machine.
bool ExistsHere(const QString& path)
{
    return QFileInfo::exists(path);
}

// A path holding ":\" anywhere, such as "C:\Games\x.exe", is read in Windows style; any other is
// read in this machine's style, so FileName and Extension split it at the right separator.
PathStyle StyleOf(const QString& path)
{
    return path.contains(QStringLiteral(":\\")) ? PathStyle::Windows : NativePathStyle;
}

} // namespace

// One of the six path questions: the field it fills, its texts and its dialog.
struct ImportExportWizard::QuestionTexts {
    // A pointer to member, so one entry can both write the catalogue's emulator and read the
    // unchanged m_imported copy.
    QString EmulatorRecord::*field;
    int pageText;
    int frameCaption;
    // True gives a folder picker instead of a file dialog, and a cancelled pick then empties the
    // box.
    bool folder;
    int filter; // file dialogs only
    int title;  // or the folder picker's caption
};

// There is no bounds check: number must be 0 to kLastPathQuestion. Next steps forward only below
// kLastPathQuestion and Back steps back only above 0, which keeps m_question in that range.
const ImportExportWizard::QuestionTexts& ImportExportWizard::Question(int number)
{
    static const QuestionTexts questions[] = {
        {&EmulatorRecord::strEXE, 149, 166, false, 160, 16},
        {&EmulatorRecord::strAlternateEXE, 265, 266, false, 160, 16},
        {&EmulatorRecord::strInfoFile, 150, 167, false, 106, 19},
        {&EmulatorRecord::strExtractDirectory, 151, 168, true, 0, 20},
        {&EmulatorRecord::strConfigurationFile, 152, 169, false, 163, 17},
        {&EmulatorRecord::strPreviewImage, 153, 170, false, 162, 145},
    };
    return questions[number];
}

// The export list takes its emulators in the order catalogue.emulators() yields them.
ImportExportWizard::ImportExportWizard(AppContext& context) : m_context(context), m_import(context)
{
    const Catalogue& catalogue = context.catalogue;
    for (EmulatorId id : catalogue.emulators())
        m_emulators.append({catalogue.emulator(id).strName, id.value});
}

ImportExportWizard::~ImportExportWizard()
{
    m_import.Undo();
}

QString ImportExportWizard::text(int number) const
{
    return m_context.localiser.RuntimeTextItem(number);
}

QString& ImportExportWizard::questionField(int number)
{
    // The reference goes into the live catalogue entry of the emulator the import added, so an
    // answer changes the catalogue at once while the import is still pending.
    return m_context.catalogue.emulator(EmulatorId(m_import.Emulator())).*Question(number).field;
}

QString ImportExportWizard::importedQuestionField(int number) const
{
    // Reads the snapshot taken right after the import, so the other machine's value stays visible
    // after the user has changed the catalogue's.
    return m_imported.*Question(number).field;
}

QString ImportExportWizard::emulatorsFolder() const
{
    return m_context.AppFile(QStringLiteral("Emulators"));
}

// Returning to the file page brings back the last path typed there. The path and parameter pages
// keep m_text because their callers set it themselves, and every other page clears it.
void ImportExportWizard::show(int stage)
{
    m_stage = stage;
    if (stage == FilePage)
        m_text = m_rememberedFile;
    else if (stage != PathPage && stage != ParameterPage)
        m_text.clear();
}

void ImportExportWizard::showPathQuestion(int number)
{
    m_question = number;
    m_stage = PathPage;
    // A question answered before shows its answer; a new one starts with the
    // imported value, which stays unless the user changes it.
    m_text = number <= m_highestAnswered ? questionField(number) : importedQuestionField(number);
}

void ImportExportWizard::showParameterQuestion(int cursor)
{
    m_cursor = cursor;
    m_stage = ParameterPage;
    const QString& asked =
        ImportPathQuestions::TextOf(m_context.catalogue.emulator(EmulatorId(m_import.Emulator())), m_targets[cursor]);
    // Only the part after target.split is shown and edited. For example, with the text "-rom C:\x"
    // and split 5 the box shows "C:\x", and "-rom " becomes the frame caption.
    m_text = asked.mid(m_targets[cursor].split);
}

QString ImportExportWizard::parameterPrefix() const
{
    const ImportPathQuestions::Target& target = m_targets[m_cursor];
    return ImportPathQuestions::TextOf(m_context.catalogue.emulator(EmulatorId(m_import.Emulator())), target)
        .left(target.split);
}

QString ImportExportWizard::askedImportedPath() const
{
    const ImportPathQuestions::Target& target = m_targets[m_cursor];
    // The same target read from the snapshot instead of the catalogue, so this is the path as the
    // imported file held it.
    return ImportPathQuestions::TextOf(m_imported, target).mid(target.split);
}

// The defaults hold for any page, including a Next that is enabled only when the box has text;
// each stage then overrides what differs.
ImportExportWizard::Page ImportExportWizard::CurrentPage() const
{
    Page page;
    page.stage = m_stage;
    page.status = text(kContinueStatus);
    page.nextCaption = text(kNextText);
    page.showBack = m_stage != TaskPage;
    page.text = m_text;
    page.nextEnabled = !m_text.isEmpty();
    switch (m_stage) {
    case TaskPage:
        page.pageText = text(kChooseTaskText);
        page.showTaskOptions = true;
        page.nextEnabled = true;
        break;
    case EmulatorPage:
        page.pageText = text(kChooseEmulatorText);
        page.frameCaption = text(kEmulatorFrame);
        page.showEmulatorList = true;
        // Next is enabled only after ChooseEmulator has accepted an emulator from the list.
        page.nextEnabled = m_chosenEmulator >= 0;
        break;
    case FilePage:
        page.showTextBox = true;
        if (m_task == Task::Export) {
            page.pageText = text(kExportText);
            page.status = text(kExportStatus);
            page.frameCaption = text(kExportFrame);
            page.nextCaption = text(kFinishText);
        } else {
            page.pageText = text(kImportText);
            page.frameCaption = text(kImportFrame);
        }
        break;
    case PathPage: {
        const QuestionTexts& question = Question(m_question);
        page.showTextBox = true;
        page.pageText = text(question.pageText);
        page.frameCaption = text(question.frameCaption);
        page.importedValue = importedQuestionField(m_question);
        // Only the emulator's program must be named.
        page.nextEnabled = !m_text.isEmpty() || m_question > 0;
        break;
    }
    case ParameterPage: {
        const QString question = ImportPathQuestions::QuestionOf(m_imported, m_targets[m_cursor]);
        page.showTextBox = true;
        // When ImportPathQuestions has no question of its own for this target, the page falls back
        // to the general question text.
        page.pageText = question.isEmpty() ? text(kGeneralQuestion) : question;
        page.frameCaption = parameterPrefix();
        page.importedValue = askedImportedPath();
        break;
    }
    case FinishPage:
        page.pageText = text(kFinishImportText);
        page.status = text(kFinishImportStatus);
        page.nextCaption = text(kFinishText);
        page.nextEnabled = true;
        break;
    }
    // The label is set only when there is an imported value, so it is empty whenever no such value
    // is shown.
    if (!page.importedValue.isEmpty())
        page.importedValueLabel = text(kImportedValueLabel);
    return page;
}

void ImportExportWizard::ChooseTask(Task task)
{
    // The task can change only while the task page shows, so the later pages always follow the
    // task that led to them.
    if (m_stage == TaskPage)
        m_task = task;
}

void ImportExportWizard::ChooseEmulator(int emulator)
{
    // An id that is not in the list is ignored and the previous choice stays.
    for (const EmulatorEntry& entry : m_emulators) {
        if (entry.emulator == emulator)
            m_chosenEmulator = emulator;
    }
}

void ImportExportWizard::SetText(const QString& text)
{
    m_text = text;
    // Only the file page's text is remembered, so going back to that page later shows the path
    // again.
    if (m_stage == FilePage)
        m_rememberedFile = text;
}

void ImportExportWizard::UseImportedValue()
{
    // The value is read through CurrentPage, so it is the path or the parameter path of whichever
    // page is showing. On pages with no imported value it is empty and the box is left unchanged.
    const QString imported = CurrentPage().importedValue;
    if (!imported.isEmpty())
        SetText(imported);
}

ImportExportWizard::Step ImportExportWizard::Next()
{
    // Next uses the same enabled state the window shows; when Next is disabled nothing changes and
    // Stayed is returned.
    if (!CurrentPage().nextEnabled)
        return Step::Stayed;
    switch (m_stage) {
    case TaskPage:
        show(m_task == Task::Export ? EmulatorPage : FilePage);
        return Step::Moved;
    case EmulatorPage:
        show(FilePage);
        return Step::Moved;
    case FilePage:
        return m_task == Task::Export ? exportEmulator() : importFile();
    case PathPage:
        // The answer is stored before leaving the page. Keeping the maximum means that after going
        // back from question 4 to 2, questions 3 and 4 still show their stored answers.
        questionField(m_question) = m_text;
        m_highestAnswered = std::max(m_highestAnswered, m_question);
        // After the last path question the parameters begin at m_cursor + 1. m_cursor is -1 after
        // an import, so the first is target 0, and with no targets the finish page follows.
        if (m_question < kLastPathQuestion)
            showPathQuestion(m_question + 1);
        else if (m_cursor + 1 < m_targets.size())
            showParameterQuestion(m_cursor + 1);
        else
            show(FinishPage);
        return Step::Moved;
    case ParameterPage:
        storeParameterAnswer();
        if (m_cursor + 1 < m_targets.size())
            showParameterQuestion(m_cursor + 1);
        else
            show(FinishPage);
        return Step::Moved;
    case FinishPage:
        m_import.Confirm();
        return Step::Finished;
    }
    return Step::Stayed;
}

ImportExportWizard::Step ImportExportWizard::exportEmulator()
{
    // An import left unfinished on the way back is not wanted any more.
    m_import.Undo();
    const QString path = m_text;
    // On failure the message names the path and the reason, and the wizard stays on the file page.
    if (const FileWrite written = CatalogueStorage::ExportEmulator(m_context, m_chosenEmulator, path); !written) {
        m_context.localiser.DisplayMessage(Message::FileNotWritten, path, msgbox::Exclamation, written.text());
        return Step::Stayed;
    }
    return Step::Exported;
}

ImportExportWizard::Step ImportExportWizard::importFile()
{
    const QString path = m_text;
    // A failed import is reported, and the wizard stays on the file page.
    const EmulatorImport::Result result = m_import.Import(path);
    if (!result.ok()) {
        EmulatorImport::ReportFailure(m_context, path, result);
        return Step::Stayed;
    }
    // A copy of the emulator as it was imported; later answers change only the catalogue's entry,
    // never this copy.
    m_imported = m_context.catalogue.emulator(EmulatorId(result.emulator));
    // A new import starts its questions fresh: nothing answered yet, targets worked out again, and
    // the cursor before the first target.
    m_highestAnswered = -1;
    m_targets = ImportPathQuestions::Targets(m_imported, ExistsHere);
    m_cursor = -1;
    showPathQuestion(0);
    return Step::Moved;
}

void ImportExportWizard::storeParameterAnswer()
{
    EmulatorRecord& emulator = m_context.catalogue.emulator(EmulatorId(m_import.Emulator()));
    QString& asked = ImportPathQuestions::TextOf(emulator, m_targets[m_cursor]);
    // The prefix before split is kept and only the tail is replaced: "-rom " with the answer
    // "D:\y" becomes "-rom D:\y".
    asked = asked.left(m_targets[m_cursor].split) + m_text;
}

void ImportExportWizard::Back()
{
    switch (m_stage) {
    case TaskPage:
        return;
    case EmulatorPage:
        show(TaskPage);
        return;
    case FilePage:
        show(m_task == Task::Export ? EmulatorPage : TaskPage);
        return;
    case PathPage:
        if (m_question > 0)
            showPathQuestion(m_question - 1);
        else
            show(FilePage);
        return;
    case ParameterPage:
        // The answer on this page is not stored.
        if (m_cursor > 0) {
            showParameterQuestion(m_cursor - 1);
        } else {
            // Resetting to -1 makes a later Next from the last path question start the parameters
            // again at target 0.
            m_cursor = -1;
            showPathQuestion(kLastPathQuestion);
        }
        return;
    case FinishPage:
        // From the finish page, Back goes to the last parameter target, or to the last path
        // question when there are no targets.
        if (!m_targets.isEmpty())
            showParameterQuestion(int(m_targets.size()) - 1);
        else
            showPathQuestion(kLastPathQuestion);
        return;
    }
}

void ImportExportWizard::Cancel()
{
    m_import.Undo();
}

ImportExportWizard::BrowseRequest ImportExportWizard::Browse() const
{
    using Kind = BrowseRequest::Kind;
    const QString emulatorPath = m_context.settings.gstrEmulatorPath;
    switch (m_stage) {
    case FilePage:
        if (m_task == Task::Export) {
            const QString name = m_context.catalogue.emulatorValue(EmulatorId(m_chosenEmulator)).strName;
            // The suggested export file name comes from the emulator's name through FileNameOf,
            // with ".KAV" added.
            return {Kind::SaveFile, text(kExportTitle), text(kEmulatorFileFilter), emulatorsFolder(),
                    EmulatorNames::FileNameOf(name) + QStringLiteral(".KAV")};
        }
        return {Kind::OpenFile, text(kImportTitle), text(kEmulatorFileFilter), emulatorsFolder(), QString()};
    case PathPage: {
        const QuestionTexts& question = Question(m_question);
        if (!question.folder)
            return {Kind::OpenFile, text(question.title), text(question.filter), emulatorPath, QString()};
        // The folder picker starts at the emulator path setting. If that is empty it starts at the
        // Emulators folder when that drive is ready, and otherwise it gets no start folder.
        QString start = emulatorPath;
        if (start.isEmpty() && m_context.DriveReady(emulatorsFolder()))
            start = emulatorsFolder();
        return {Kind::Folder, text(question.title), QString(), start, QString()};
    }
    case ParameterPage: {
        const QString question = CurrentPage().pageText;
        const QString asked = askedImportedPath();
        // An imported path with an extension, such as "C:\roms\game.zip", asks for a file; one
        // without, such as "C:\roms", asks for a folder. StyleOf lets a Windows path be split
        // correctly on any machine.
        if (!Extension(FileName(asked, true, StyleOf(asked))).isEmpty())
            return {Kind::OpenFile, question, text(kAllFilesFilter), emulatorPath, QString()};
        const QString program = m_context.catalogue.emulator(EmulatorId(m_import.Emulator())).strEXE;
        // The folder picker starts next to the program given on the first path question, or at the
        // emulator path setting when no program has been named.
        const QString programFolder = program.isEmpty() ? QString() : ParentFolder(program);
        return {Kind::Folder, question, QString(), programFolder.isEmpty() ? emulatorPath : programFolder,
                QString()};
    }
    // Pages without a text box get a default request with empty texts.
    default:
        return {};
    }
}

void ImportExportWizard::Browsed(const std::optional<QString>& chosen)
{
    if (chosen) {
        SetText(*chosen);
        return;
    }
    // The extract folder's picker empties the box when no folder was chosen;
    // a cancelled file dialog leaves it as it was.
    if (m_stage == PathPage && Question(m_question).folder)
        SetText(QString());
}

} // namespace kavra
