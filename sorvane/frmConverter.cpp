#include "frmConverter.h"

#include <velmar/CommandButtonEX.h>
#include <velmar/PowerLabel.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sorvane {

namespace {

struct BrowseTarget {
    const char* title;
    const char* filter;
};

// MAME has no ".exe" outside Windows, so there the dialog shows every file.
constexpr BrowseTarget kBrowseTargets[] = {
#ifdef Q_OS_WIN
    {"Locate the MAME.EXE file", "Executable files (*.exe)"},
#else
    {"Locate the MAME program", "All files (*)"},
#endif
    {"Locate the History.dat file", "Data files (*.dat)"},
    {"Locate the catver.ini file", "Configuration files (*.ini)"},
};

QString DialogOpenFile(QWidget* parent, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString DialogChooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

velmar::PowerLabel* Heading(QWidget* parent, const QString& caption)
{
    auto* label = new velmar::PowerLabel(parent);
    label->setCaption(caption);
    label->setMinimumHeight(20);
    return label;
}

velmar::CommandButtonEX* Button(QWidget* parent, const QString& caption)
{
    auto* button = new velmar::CommandButtonEX(parent);
    button->setCaption(caption);
    button->setAlignment(velmar::CommandButtonEX::buttonalignCentre);
    button->setFixedSize(100, 28);
    return button;
}

// Restores the pointer and the two buttons on every way out of a run.
class RunGuard {
public:
    explicit RunGuard(std::initializer_list<QWidget*> buttons)
        : m_buttons(buttons)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (QWidget* button : m_buttons)
            button->setEnabled(false);
    }
    ~RunGuard()
    {
        for (QWidget* button : m_buttons)
            button->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    QList<QWidget*> m_buttons;
};

} // namespace

frmConverter::frmConverter(QString appFolder, CommandRunner runner, QWidget* parent)
    : QWidget(parent)
    , m_converter(std::move(appFolder), *this, std::move(runner))
{
    openFileDialog = [this](const QString& title, const QString& filter) { return DialogOpenFile(this, title, filter); };
    chooseFolderDialog = [this](const QString& title, const QString& start) {
        return DialogChooseFolder(this, title, start);
    };
    messageBox = [this](const kavra::PromptMessage& message) {
        QMessageBox::information(this, message.title, message.text);
    };
    setWindowTitle(QStringLiteral("Sorvane converter"));
    CreateControls();
    LayOutControls();
    ConnectControls();
    Form_Load();
}

void frmConverter::CreateControls()
{
#ifdef Q_OS_WIN
    lblMameEXEPath = new QLabel(QStringLiteral("&MAME .exe path:"), this);
#else
    lblMameEXEPath = new QLabel(QStringLiteral("&MAME program:"), this);
#endif
    txtMAMEEXEPath = new QLineEdit(this);
    lblMameEXEPath->setBuddy(txtMAMEEXEPath);
    lblCommandline = new QLabel(QStringLiteral("Command &line:"), this);
    txtCommandLine = new QLineEdit(QStringLiteral("-listinfo"), this);
    lblCommandline->setBuddy(txtCommandLine);
    lblHistoryDATLocation = new QLabel(QStringLiteral("History.Dat path:"), this);
    txtHistoryDATLocation = new QLineEdit(this);
    lblCatVerPath = new QLabel(QStringLiteral("CatVer.ini path:"), this);
    txtCatVerPath = new QLineEdit(this);
    lblOutputFolder = new QLabel(QStringLiteral("O&utput folder:"), this);
    txtOutputFolder = new QLineEdit(this);
    lblOutputFolder->setBuddy(txtOutputFolder);
    for (QPushButton*& button : cmdBrowse)
        button = new QPushButton(QStringLiteral("..."), this);
    cmdBrowseOutputFolder = new QPushButton(QStringLiteral("..."), this);

    pwlFileOptions = Heading(this, QStringLiteral("File O&ptions"));
    chkConvertLongGenreNames = new QCheckBox(QStringLiteral("Convert &long genre names"), this);
    chkConvertLongGenreNames->setChecked(true);
    chkSubclassifyShootEmUps = new QCheckBox(QStringLiteral("Sub-classify shoot 'em ups"), this);
    chkSubclassifyShootEmUps->setToolTip(QStringLiteral(
        "With this option checked, you will get \"Shoot 'em up (Aircraft)\" without, \"Shoot 'em up\""));
    optSoccerChoice[0] = new QRadioButton(QStringLiteral("Football = American Football"), this);
    optSoccerChoice[1] = new QRadioButton(QStringLiteral("Soccer = Football"), this);
    chkIncludeOrientationPicture = new QCheckBox(QStringLiteral("Inclu&de monitor orientation pictures (HTML only)"), this);

    pwlOutputOptions = Heading(this, QStringLiteral("Output Options"));
    optOutputOption[0] = new QRadioButton(QStringLiteral("Output as plain &text"), this);
    optOutputOption[1] = new QRadioButton(QStringLiteral("Output as &HTML"), this);

    // The two choices are separate groups, as their frames were.
    m_soccerGroup = new QButtonGroup(this);
    m_outputGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_soccerGroup->addButton(optSoccerChoice[i], i);
        m_outputGroup->addButton(optOutputOption[i], i);
    }
    optSoccerChoice[1]->setChecked(true);
    optOutputOption[1]->setChecked(true);

    cmdGenerate = Button(this, QStringLiteral("&Generate"));
    cmdGenerate->setEnabled(false);
    cmdExit = Button(this, QStringLiteral("E&xit"));
    // Shown in place of Generate while a conversion runs.
    cmdStop = Button(this, QStringLiteral("&Stop"));
    cmdStop->hide();
    pwlProgress = Heading(this, QString());
    pwlProgress->setLineStyle(velmar::PowerLabel::linestyleNone);
    pwlProgress->hide();
    pwlSplitter = Heading(this, QString());
    pwlSplitter->setLineStyle(velmar::PowerLabel::linestyleCentered);
}

void frmConverter::LayOutControls()
{
    auto* paths = new QGridLayout;
    const std::array<std::pair<QLabel*, QLineEdit*>, 5> rows{{{lblMameEXEPath, txtMAMEEXEPath},
                                                               {lblCommandline, txtCommandLine},
                                                               {lblHistoryDATLocation, txtHistoryDATLocation},
                                                               {lblCatVerPath, txtCatVerPath},
                                                               {lblOutputFolder, txtOutputFolder}}};
    for (int row = 0; row < int(rows.size()); ++row) {
        paths->addWidget(rows[row].first, row, 0);
        paths->addWidget(rows[row].second, row, 1);
    }
    paths->addWidget(cmdBrowse[0], 0, 2);
    paths->addWidget(cmdBrowse[1], 2, 2);
    paths->addWidget(cmdBrowse[2], 3, 2);
    paths->addWidget(cmdBrowseOutputFolder, 4, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pwlProgress, 1);
    buttons->addStretch(); // keeps the buttons right while the progress is hidden
    buttons->addWidget(cmdGenerate);
    buttons->addWidget(cmdStop);
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(paths);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             pwlFileOptions, chkConvertLongGenreNames, chkSubclassifyShootEmUps, optSoccerChoice[1],
             optSoccerChoice[0], chkIncludeOrientationPicture, pwlOutputOptions, optOutputOption[0],
             optOutputOption[1], pwlSplitter})
        layout->addWidget(widget);
    layout->addLayout(buttons);
    resize(520, sizeHint().height());
}

void frmConverter::ConnectControls()
{
    for (int i = 0; i < int(cmdBrowse.size()); ++i)
        connect(cmdBrowse[i], &QPushButton::clicked, this, [this, i] { cmdBrowse_Click(i); });
    connect(cmdBrowseOutputFolder, &QPushButton::clicked, this, &frmConverter::cmdBrowseOutputFolder_Click);
    // Typed or pasted, a MAME path is as good as a browsed one.
    connect(txtMAMEEXEPath, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdGenerate->setEnabled(!text.trimmed().isEmpty()); });
    connect(chkConvertLongGenreNames, &QCheckBox::clicked, this, &frmConverter::chkConvertLongGenreNames_Click);
    connect(m_outputGroup, &QButtonGroup::buttonClicked, this, &frmConverter::optOutputOption_Click);
    connect(cmdGenerate, &velmar::CommandButtonEX::Click, this, &frmConverter::cmdGenerate_Click);
    connect(cmdExit, &velmar::CommandButtonEX::Click, this, &QWidget::close);
    connect(cmdStop, &velmar::CommandButtonEX::Click, this, [this] { m_stopRequested = true; });
}

// The MAME path is never filled in here, so Generate waits for one.
void frmConverter::Form_Load()
{
    const QString folder = m_converter.mstrAppFolder();
    txtOutputFolder->setText(QDir::toNativeSeparators(m_converter.RememberedOutputFolder()));
    if (QFileInfo::exists(folder + QStringLiteral("catver.ini")))
        txtCatVerPath->setText(folder + QStringLiteral("catver.ini"));
    if (QFileInfo::exists(folder + QStringLiteral("history.dat")))
        txtHistoryDATLocation->setText(folder + QStringLiteral("history.dat"));
}

void frmConverter::cmdBrowse_Click(int index)
{
    const BrowseTarget& target = kBrowseTargets[index];
    const QString chosen = openFileDialog(QString::fromUtf8(target.title), QString::fromUtf8(target.filter));
    if (chosen.isEmpty())
        return;
    QLineEdit* const boxes[] = {txtMAMEEXEPath, txtHistoryDATLocation, txtCatVerPath};
    boxes[index]->setText(chosen);
}

void frmConverter::cmdBrowseOutputFolder_Click()
{
    const QString chosen = chooseFolderDialog(QStringLiteral("Choose the folder for MAME.KRF and the information pages"),
                                              txtOutputFolder->text());
    if (!chosen.isEmpty())
        txtOutputFolder->setText(QDir::toNativeSeparators(chosen));
}

void frmConverter::chkConvertLongGenreNames_Click()
{
    chkSubclassifyShootEmUps->setEnabled(chkConvertLongGenreNames->isChecked());
}

void frmConverter::optOutputOption_Click()
{
    chkIncludeOrientationPicture->setEnabled(optOutputOption[1]->isChecked());
}

void frmConverter::cmdGenerate_Click()
{
    // A second Generate or Exit while MAME runs would act on half-written
    // files; Stop takes Generate's place until the run ends.
    const RunGuard guard{cmdGenerate, cmdExit};
    m_stopRequested = false;
    m_running = true;
    cmdGenerate->hide();
    cmdStop->show();
    cmdStop->setFocus();
    const auto restore = qScopeGuard([this] {
        m_running = false;
        cmdStop->hide();
        cmdGenerate->show();
        if (std::exchange(m_closeAfterRun, false))
            QTimer::singleShot(0, this, [this] { close(); });
    });
    m_converter.mameExePath = txtMAMEEXEPath->text();
    m_converter.commandLine = txtCommandLine->text();
    m_converter.historyPath = txtHistoryDATLocation->text();
    m_converter.catVerPath = txtCatVerPath->text();
    m_converter.options.mbooConvertLongGenres = chkConvertLongGenreNames->isChecked();
    m_converter.options.mbooSubclassifyShootEmUps =
        chkSubclassifyShootEmUps->isChecked() && m_converter.options.mbooConvertLongGenres;
    m_converter.options.mbooSoccerIsFootball = optSoccerChoice[1]->isChecked();
    m_converter.outputHtml = optOutputOption[1]->isChecked();
    m_converter.outputFolder = QDir::fromNativeSeparators(txtOutputFolder->text().trimmed());
    // The folder is only remembered for the next start; the conversion goes on.
    if (const kavra::FileWrite kept = m_converter.RememberOutputFolder(); !kept)
        messageBox({0, {}, kavra::msgbox::Exclamation, kept.text() + u'.', QStringLiteral("Sorvane")});
    m_converter.Generate();
}

int frmConverter::showMessage(const kavra::PromptMessage& message)
{
    messageBox(message);
    return kavra::msgbox::AnswerOk;
}

std::optional<QString> frmConverter::inputBox(const QString&, const QString&, const QString& defaultText)
{
    return defaultText;
}

void frmConverter::progress(qint64 value, qint64 maximum, const QString& caption)
{
    pwlProgress->setVisible(maximum != 0);
    // A count without a known end: what is being done and how far it got.
    const QString shown = maximum > 0 ? QStringLiteral("%1 %2/%3").arg(caption).arg(value).arg(maximum)
                                      : QStringLiteral("%1 %2").arg(caption).arg(value);
    pwlProgress->setCaption(maximum == 0 ? QString() : shown);
}

bool frmConverter::processEvents()
{
    QCoreApplication::processEvents();
    return m_stopRequested;
}

void frmConverter::closeEvent(QCloseEvent* event)
{
    // Closing while MAME runs stops the run; the window closes once it has.
    if (m_running) {
        m_stopRequested = true;
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace sorvane
