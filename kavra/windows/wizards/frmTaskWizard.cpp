#include "windows/wizards/frmTaskWizard.h"

#include "app/AppContext.h"
#include "localisation/widgets/FormText.h"
#include "windows/main/ToolWindows.h"
#include "windows/shared/CommandButtons.h"
#include "windows/shared/ToolControls.h"

#include <velmar/CommandButtonEX.h>
#include <velmar/PowerLabel.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <optional>

namespace kavra {

namespace {
constexpr int PageHeadingText = 326; // "Page %1 of %2"

// The tool window a task opens; the shortcut is the main window's own command.
std::optional<ToolWindow> ToolOf(int task)
{
    switch (task) {
    case TaskWizard::ImportExport: return ToolWindow::ImportExport;
    case TaskWizard::AddGames: return ToolWindow::AddGames;
    case TaskWizard::ManageEmulators: return ToolWindow::ManageEmulators;
    case TaskWizard::NameMatching: return ToolWindow::NameMatching;
    case TaskWizard::MediaSearch: return ToolWindow::MediaSearch;
    case TaskWizard::CrcConverter: return ToolWindow::CrcConverter;
    case TaskWizard::FindGames: return ToolWindow::FindGames;
    case TaskWizard::FindReplace: return ToolWindow::FindReplace;
    case TaskWizard::GameInformation: return ToolWindow::GameSettings;
    case TaskWizard::RomReport: return ToolWindow::RomReport;
    case TaskWizard::ImportGames: return ToolWindow::ImportGames;
    case TaskWizard::SetupKavra: return ToolWindow::SetupKavra;
    default: return std::nullopt;
    }
}
} // namespace

frmTaskWizard::frmTaskWizard(AppContext& context, ToolWindows& tools, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmTaskWizard"), parent)
    , m_tools(tools)
{
    setWindowTitle(QStringLiteral("Task Wizard"));
    pwlTasks = ToolControls::Heading(this, QStringLiteral("pwlTasks"), QStringLiteral("Kavra Tasks"));
    QFont bold = pwlTasks->font();
    bold.setBold(true);
    pwlTasks->setFont(bold);
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    const QPixmap logo(m_context.DataFile(QStringLiteral("Resources/Kavra Logo Ver 2.jpg")));
    if (!logo.isNull())
        imgLogo->setPixmap(logo.scaledToWidth(qMin(logo.width(), 120), Qt::SmoothTransformation));
    imgLogo->setAlignment(Qt::AlignTop);
    lblInformation = new QLabel(QStringLiteral("There are a large number of wizards and tools in Kavra.  Select the "
                                               "option below that most matches the task you wish to perform and "
                                               "click next."),
                                this);
    lblInformation->setObjectName(QStringLiteral("lblInformation"));
    lblInformation->setWordWrap(true);
    lblInformation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    QFont headingFont = lblPage->font();
    headingFont.setBold(true);
    lblPage->setFont(headingFont);

    pages = new QStackedWidget(this);
    auto* choices = new QButtonGroup(this);
    for (int page = 1; page <= TaskWizard::PageCount; ++page) {
        auto* sheet = new QWidget(pages);
        auto* rows = new QVBoxLayout(sheet);
        rows->setContentsMargins(0, 0, 0, 0);
        for (int task : TaskWizard::TasksOn(page)) {
            auto* option = new QRadioButton(TaskWizard::OptionText(task), sheet);
            option->setObjectName(QStringLiteral("optTask"));
            option->setProperty(ControlIndexProperty, task);
            option->setEnabled(Available(task));
            choices->addButton(option, task);
            rows->addWidget(option);
            optTask.append(option);
        }
        rows->addStretch();
        pages->addWidget(sheet);
    }
    cmdPage1 = CommandButtons::Make(this, QStringLiteral("cmdPage1"), QStringLiteral("Page 1"));
    cmdPage2 = CommandButtons::Make(this, QStringLiteral("cmdPage2"), QStringLiteral("Page 2"));
    for (velmar::CommandButtonEX* pageButton : {cmdPage1, cmdPage2})
        pageButton->setAlignment(velmar::CommandButtonEX::buttonalignCentre);
    cmdNext = ToolControls::Button(this, QStringLiteral("cmdNext"), QStringLiteral("&Next >>"));
    cmdNext->setDefault(true);
    cmdClose = ToolControls::Button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    auto* intro = new QHBoxLayout;
    intro->addWidget(imgLogo);
    intro->addWidget(lblInformation, 1);
    auto* pageButtons = new QHBoxLayout;
    pageButtons->addWidget(cmdPage1);
    pageButtons->addWidget(cmdPage2);
    pageButtons->addStretch();
    pageButtons->addWidget(cmdNext);
    pageButtons->addWidget(cmdClose);
    auto* column = new QVBoxLayout(this);
    column->addWidget(pwlTasks);
    column->addLayout(intro);
    column->addWidget(lblPage);
    column->addWidget(pages, 1);
    column->addLayout(pageButtons);

    connect(choices, &QButtonGroup::idClicked, this, [this](int task) {
        m_wizard.Choose(task);
        ShowState();
    });
    connect(cmdPage1, &velmar::CommandButtonEX::Click, this, [this] { ShowPage(1); });
    connect(cmdPage2, &velmar::CommandButtonEX::Click, this, [this] { ShowPage(2); });
    connect(cmdNext, &QPushButton::clicked, this, &frmTaskWizard::Next);
    connect(cmdClose, &QPushButton::clicked, this, &frmTaskWizard::reject);
    ShowState();
    // The page buttons are as wide as their captions in the language shown.
    for (velmar::CommandButtonEX* pageButton : {cmdPage1, cmdPage2})
        pageButton->setMinimumWidth(pageButton->fontMetrics().horizontalAdvance(pageButton->caption()) + 24);
    FinishLoading(QSize(560, 0));
    ShowState();
    optTask.first()->setFocus();
}

bool frmTaskWizard::Available(int task) const
{
    if (const std::optional<ToolWindow> tool = ToolOf(task))
        return m_tools.Exists(*tool);
    return task == TaskWizard::Shortcut;
}

void frmTaskWizard::ShowPage(int page)
{
    m_wizard.ShowPage(page);
    ShowState();
    // The focus goes to the page shown, not to the button that is now disabled.
    for (QRadioButton* option : std::as_const(optTask)) {
        if (option->isVisibleTo(this) && option->isEnabled()) {
            option->setFocus();
            break;
        }
    }
}

void frmTaskWizard::ShowState()
{
    const int page = m_wizard.ShownPage();
    pages->setCurrentIndex(page - 1);
    lblPage->setText(Text(PageHeadingText).arg(page).arg(TaskWizard::PageCount));
    cmdPage1->setEnabled(m_wizard.PageButtonEnabled(1));
    cmdPage2->setEnabled(m_wizard.PageButtonEnabled(2));
    cmdNext->setEnabled(m_wizard.NextEnabled());
}

void frmTaskWizard::Next()
{
    const int task = m_wizard.ChosenTask();
    if (!Available(task))
        return;
    if (const std::optional<ToolWindow> tool = ToolOf(task))
        m_tools.Open(*tool);
    else
        m_tools.MakeGameStandaloneFiles();
}

} // namespace kavra
