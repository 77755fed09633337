#pragma once

#include "catalogue/EmulatorRecord.h"
#include "import/EmulatorImport.h"
#include "import/ImportPathQuestions.h"

#include <QList>
#include <QString>
#include <optional>

namespace kavra {

class AppContext;

// The import/export wizard without its window: the pages, what each shows,
// and what "&Next >>", "<< &Back", "&Cancel" and the browse button do. An
// import adds the emulator at once and then asks about every path it
// carries: the six paths of the emulator, then each parameter text that
// names a path of another machine. Until the last page confirms it, the
// import is pending, and Cancel (or the end of the wizard) takes it back
// exactly. The window shows CurrentPage() after every action and forwards
// what the user did.
class ImportExportWizard {
public:
    enum class Task { Export, Import };

    // The page numbers, as the window's Stage.
    enum Stage : int {
        TaskPage = 0,
        EmulatorPage = 1, // export
        FilePage = 2,
        PathPage = 4,      // import
        ParameterPage = 5, // import
        FinishPage = 6,    // import
    };

    struct EmulatorEntry {
        QString name;
        int emulator = -1;
    };

    // What the window shows.
    struct Page {
        int stage = TaskPage;
        QString pageText; // lblInfo
        QString status;   // lblInfoStatus
        bool showTaskOptions = false;
        bool showEmulatorList = false;
        bool showTextBox = false; // with the browse button
        QString frameCaption;     // of the input frame
        QString text;             // the text box
        // What the imported file held for the value asked about, so the user
        // sees the path of the other machine; empty when it held nothing.
        QString importedValue;
        QString importedValueLabel; // "In the imported file: "
        bool showBack = false;
        QString nextCaption;
        bool nextEnabled = false;
    };

    // The dialog the browse button opens.
    struct BrowseRequest {
        enum class Kind { OpenFile, SaveFile, Folder };
        Kind kind = Kind::OpenFile;
        QString title; // or the folder picker's caption
        QString filter;
        QString startFolder;
        QString fileName;
    };

    // What "&Next >>" did.
    enum class Step {
        Moved,    // another page is shown
        Stayed,   // a message said why not (a failed import or export)
        Exported, // close the wizard
        Finished, // open the emulator editor on ImportedEmulator(), then close
    };

    explicit ImportExportWizard(AppContext& context);
    // A pending import ends with the wizard: taken back.
    ~ImportExportWizard();
    ImportExportWizard(const ImportExportWizard&) = delete;
    ImportExportWizard& operator=(const ImportExportWizard&) = delete;

    int Stage() const { return m_stage; }
    Task ChosenTask() const { return m_task; }
    Page CurrentPage() const;
    // The emulator list of the export: every emulator but the favourites.
    const QList<EmulatorEntry>& Emulators() const { return m_emulators; }
    int ChosenEmulator() const { return m_chosenEmulator; }

    bool ImportPending() const { return m_import.Pending(); }
    int ImportedEmulator() const { return m_import.Emulator(); }
    int PathQuestionNumber() const { return m_question; }
    int HighestAnswered() const { return m_highestAnswered; }
    const QList<ImportPathQuestions::Target>& ParameterTargets() const { return m_targets; }
    // The parameter text asked about, from 0; -1 before the first.
    int ParameterCursor() const { return m_cursor; }

    // Page 0: the option chosen. The first start chooses Import.
    void ChooseTask(Task task);
    // Page 1: an emulator index of Emulators().
    void ChooseEmulator(int emulator);
    void SetText(const QString& text);
    // Puts the imported value into the text box.
    void UseImportedValue();

    Step Next();
    void Back();
    // Takes back a pending import; the window closes afterwards.
    void Cancel();

    BrowseRequest Browse() const;
    // What the dialog gave; nullopt when it was cancelled.
    void Browsed(const std::optional<QString>& chosen);

private:
    struct QuestionTexts;
    static const QuestionTexts& Question(int number);
    QString& questionField(int number);
    QString importedQuestionField(int number) const;
    QString text(int number) const;

    void show(int stage);
    void showPathQuestion(int number);
    void showParameterQuestion(int cursor);
    Step exportEmulator();
    Step importFile();
    void storeParameterAnswer();
    QString parameterPrefix() const;
    QString askedImportedPath() const;
    QString emulatorsFolder() const;

    AppContext& m_context;
    QList<EmulatorEntry> m_emulators;
    int m_stage = TaskPage;
    Task m_task = Task::Export;
    int m_chosenEmulator = -1;
    QString m_text;
    QString m_rememberedFile;
    EmulatorImport m_import;
    EmulatorRecord m_imported; // as the file held it
    int m_question = 0;
    int m_highestAnswered = -1;
    QList<ImportPathQuestions::Target> m_targets;
    int m_cursor = -1;
};

} // namespace kavra
