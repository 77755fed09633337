/*
 * Finds games by one attribute and hands the outcome back to the caller. The constructor builds
 * the controls, fills the category and emulator lists, and only then connects the signals, so
 * filling them calls nothing. ChooseCategory and ChooseScope show, hide or enable controls to suit
 * the entry, then call UpdateOK. UpdateOK and Search both read the screen through RequestShown. A
 * search that succeeds stores its result, sets the ran flag and accepts the dialog; a match text
 * that is not a number leaves the dialog open.
 */
#include "windows/games/frmFind.h"

#include "app/AppContext.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/ToolControls.h"
#include "windows/shared/DialogButtons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
// The narrow text box beside the operator list: 2520 of the 3735 twips the
// full-width box takes.
constexpr int OperatorStretch = 1215;
// Only one of the text box and value list is shown at a time, and hidden widgets take no layout
// space. With a number entry the operator gets 1215/3735 of the row and the text box 2520/3735;
// with plain text the text box fills the row alone.
constexpr int NarrowTextStretch = 2520;
} // namespace

frmFind::frmFind(AppContext& context, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmFind"), parent)
{
    // Every control gets an object name, presumably the key by which its text or place is restored
    // later.
    setWindowTitle(QStringLiteral("Find"));
    fraSearchDetails = new QGroupBox(QStringLiteral("Search details"), this);
    fraSearchDetails->setObjectName(QStringLiteral("fraSearchDetails"));
    cboCategory = new QComboBox(fraSearchDetails);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    QLabel* lblCategory = ToolControls::Label(fraSearchDetails, QStringLiteral("lblCategory"),
                                              QStringLiteral("&Search category:"), cboCategory);
    txtMatchText = new QLineEdit(fraSearchDetails);
    txtMatchText->setObjectName(QStringLiteral("txtMatchText"));
    lblMatchText = ToolControls::Label(fraSearchDetails, QStringLiteral("lblMatchText"),
                                               QStringLiteral("&Match text:"), txtMatchText);
    cboOperator = new QComboBox(fraSearchDetails);
    cboOperator->setObjectName(QStringLiteral("cboOperator"));
    cboOperator->addItems(GameFinder::OperatorTexts());
    cboOperator->hide();
    cboMatch = new QComboBox(fraSearchDetails);
    cboMatch->setObjectName(QStringLiteral("cboMatch"));
    cboMatch->hide();
    chkWholeWord = new QCheckBox(QStringLiteral("Find whole word &only"), fraSearchDetails);
    chkWholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    chkClearGameList = new QCheckBox(QStringLiteral("&Clear game list"), fraSearchDetails);
    chkClearGameList->setObjectName(QStringLiteral("chkClearGameList"));
    // Starts checked but disabled, like the emulator frame, because the scope starts on displayed
    // games; ChooseScope enables both only for the selected-emulators scope.
    chkClearGameList->setChecked(true);
    chkClearGameList->setEnabled(false);
    auto* scope = new QButtonGroup(this);
    const char* const scopeTexts[] = {"Search selected emulators", "Search displayed games"};
    for (int i = 0; i < 2; ++i) {
        optSearchChoice[i] = new QRadioButton(QString::fromLatin1(scopeTexts[i]), fraSearchDetails);
        // Both buttons share one object name and are told apart by their ControlIndexProperty
        // value, 0 or 1.
        optSearchChoice[i]->setObjectName(QStringLiteral("optSearchChoice"));
        optSearchChoice[i]->setProperty(ControlIndexProperty, i);
        scope->addButton(optSearchChoice[i], i);
    }
    // This is set before the button group's signal is connected, so ChooseScope does not run here;
    // the disabled states set by hand already match this scope.
    optSearchChoice[1]->setChecked(true);

    fraEmulators = new QGroupBox(QStringLiteral("Emulators to search"), this);
    fraEmulators->setObjectName(QStringLiteral("fraEmulators"));
    fraEmulators->setEnabled(false);
    lstEmulators = new QListWidget(fraEmulators);
    lstEmulators->setObjectName(QStringLiteral("lstEmulators"));
    cmdAll = ToolControls::Button(fraEmulators, QStringLiteral("cmdAll"), QStringLiteral("&All"));
    cmdNone = ToolControls::Button(fraEmulators, QStringLiteral("cmdNone"), QStringLiteral("&None"));
    cmdOK = ToolControls::Button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel = ToolControls::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));

    auto* match = new QHBoxLayout;
    match->setContentsMargins(0, 0, 0, 0);
    match->addWidget(cboOperator, OperatorStretch);
    match->addWidget(txtMatchText, NarrowTextStretch);
    match->addWidget(cboMatch, NarrowTextStretch);
    auto* details = new QGridLayout(fraSearchDetails);
    details->addWidget(lblCategory, 0, 0);
    details->addWidget(cboCategory, 0, 1);
    details->addWidget(lblMatchText, 1, 0);
    details->addLayout(match, 1, 1);
    details->addWidget(chkWholeWord, 2, 1);
    details->addWidget(chkClearGameList, 3, 1);
    details->addWidget(optSearchChoice[0], 4, 0, 1, 2);
    details->addWidget(optSearchChoice[1], 5, 0, 1, 2);
    details->setColumnStretch(1, 1);
    auto* checks = new QVBoxLayout;
    checks->addWidget(cmdAll);
    checks->addWidget(cmdNone);
    checks->addStretch();
    auto* emulators = new QHBoxLayout(fraEmulators);
    emulators->addWidget(lstEmulators, 1);
    emulators->addLayout(checks);
    auto* buttons = DialogButtons::Row({cmdOK, cmdCancel});
    auto* column = new QVBoxLayout(this);
    column->addWidget(fraSearchDetails);
    column->addWidget(fraEmulators, 1);
    column->addLayout(buttons);

    // The match entry in the order it reads: operator, text, value list.
    setTabOrder(cboCategory, cboOperator);
    // The operator list is created after the text box, so by default the Tab key would reach the
    // text first.
    setTabOrder(cboOperator, txtMatchText);
    setTabOrder(txtMatchText, cboMatch);
    setTabOrder(cboMatch, chkWholeWord);

    for (int category = 0; category < GameFinder::kCategoryCount; ++category)
        cboCategory->addItem(Text(GameFinder::TextNumberOf(GameFinder::Category(category))), category);
    // No category is chosen at first, which keeps OK disabled until the user picks one. The item
    // data, not the row, carries the category number.
    cboCategory->setCurrentIndex(-1);
    // The list is filled before itemChanged is connected, so checking items here triggers no
    // UpdateOK calls.
    ToolControls::FillEmulatorChecks(lstEmulators, ToolEmulators(context.catalogue));

    connect(cboCategory, &QComboBox::currentIndexChanged, this, &frmFind::ChooseCategory);
    connect(cboOperator, &QComboBox::currentIndexChanged, this, &frmFind::UpdateOK);
    connect(cboMatch, &QComboBox::currentIndexChanged, this, &frmFind::UpdateOK);
    connect(txtMatchText, &QLineEdit::textChanged, this, &frmFind::UpdateOK);
    // idToggled fires for the button turning off and for the one turning on, so ChooseScope runs
    // only for the one turning on.
    connect(scope, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            ChooseScope();
    });
    connect(lstEmulators, &QListWidget::itemChanged, this, &frmFind::UpdateOK);
    connect(cmdAll, &QPushButton::clicked, this, [this] { ToolControls::CheckAll(lstEmulators, true); });
    connect(cmdNone, &QPushButton::clicked, this, [this] { ToolControls::CheckAll(lstEmulators, false); });
    connect(cmdOK, &QPushButton::clicked, this, &frmFind::Search);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFind::reject);
    // Called directly because the category signal was connected after the index was cleared. With
    // no category it sets up the controls for category 0.
    ChooseCategory();
    FinishLoading(QSize(420, 420));
}

// Shows the entry that fits the category: a value list alone, an operator with the text box for
// numbers, or just the text box.
void frmFind::ChooseCategory()
{
    const auto category =
        GameFinder::Category(cboCategory->currentIndex() < 0 ? 0 : cboCategory->currentData().toInt());
    const GameFinder::Entry entry = GameFinder::EntryOf(category);
    txtMatchText->setVisible(entry != GameFinder::Entry::List);
    cboOperator->setVisible(entry == GameFinder::Entry::Number);
    cboMatch->setVisible(entry == GameFinder::Entry::List);
    if (entry == GameFinder::Entry::Number)
        cboOperator->setCurrentIndex(0);
    // The label's access key goes to the first of the entry's controls shown.
    lblMatchText->setBuddy(entry == GameFinder::Entry::List     ? static_cast<QWidget*>(cboMatch)
                               : entry == GameFinder::Entry::Number ? static_cast<QWidget*>(cboOperator)
                                                                    : static_cast<QWidget*>(txtMatchText));
    if (entry == GameFinder::Entry::List) {
        // Blocks cboMatch's signals so clearing and refilling it do not call UpdateOK once for
        // each change. UpdateOK runs once at the end instead. An empty value list leaves no item
        // chosen.
        const QSignalBlocker quiet(cboMatch);
        cboMatch->clear();
        cboMatch->addItems(GameFinder::ValuesOf(m_context.catalogue, category));
        cboMatch->setCurrentIndex(cboMatch->count() > 0 ? 0 : -1);
    }
    UpdateOK();
}

void frmFind::ChooseScope()
{
    // Only the selected-emulators scope uses the emulator list and the clear-game-list choice.
    const bool emulators = optSearchChoice[0]->isChecked();
    chkClearGameList->setEnabled(emulators);
    fraEmulators->setEnabled(emulators);
    UpdateOK();
}

GameFinder::Request frmFind::RequestShown() const
{
    GameFinder::Request request;
    // Falls back to category 0 and operator 0 when a combo box has no selection (index -1).
    request.category = GameFinder::Category(cboCategory->currentIndex() < 0 ? 0 : cboCategory->currentData().toInt());
    request.op = GameFinder::Operator(qMax(0, cboOperator->currentIndex()));
    // isVisibleTo is used rather than isVisible. During construction the dialog is not shown yet,
    // and isVisible would report the value list as hidden even when it is meant to show.
    request.matchText = cboMatch->isVisibleTo(this) ? cboMatch->currentText() : txtMatchText->text();
    request.wholeWord = chkWholeWord->isChecked();
    request.scope = optSearchChoice[0]->isChecked() ? GameFinder::Scope::SelectedEmulators
                                                     : GameFinder::Scope::DisplayedGames;
    request.emulators = ToolControls::CheckedEmulators(lstEmulators);
    // The emulator list and clear-game-list flag are always filled in, whichever scope is chosen.
    request.clearGameList = chkClearGameList->isChecked();
    return request;
}

void frmFind::UpdateOK()
{
    // Without a category there is no attribute to compare.
    cmdOK->setEnabled(cboCategory->currentIndex() >= 0 && GameFinder::CanFind(RequestShown()));
}

void frmFind::Search()
{
    // Pressing Enter triggers the default button, so the enabled check is made here again.
    const GameFinder::Request request = RequestShown();
    if (!cmdOK->isEnabled())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    GameFinder::Result result = GameFinder::FindGames(m_context.catalogue, request);
    QApplication::restoreOverrideCursor();
    // The match text did not parse as a number. The message is shown and the text is selected so
    // that typing replaces it. The dialog stays open, and the stored result and ran flag stay
    // unchanged.
    if (result.status == GameFinder::Result::Status::NotANumber) {
        m_context.localiser.DisplayMessage(Message::MatchTextNotANumber, request.matchText, msgbox::Exclamation);
        txtMatchText->setFocus();
        txtMatchText->selectAll();
        return;
    }
    // HasRun becomes true only here, just before accept, so a cancelled dialog reports that no
    // search ran.
    m_result = std::move(result);
    m_hasRun = true;
    accept();
}

} // namespace kavra
