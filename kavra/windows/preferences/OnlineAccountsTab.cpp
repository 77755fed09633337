/*
 * A preferences tab that edits the online sources' account details and shows how much each source
 * takes up in the scrape cache. The constructor builds one group of boxes per source, all
 * disabled, and a size label with a Clear button per cache source. Load reads the stored details
 * once, enables the boxes and starts counting the cache. Store writes back only the details that
 * changed and returns a line for each one that could not be kept. Counting runs on a worker thread
 * and fills in the labels when it finishes, and Clear empties one source's cache and counts again.
 */
#include "localisation/Message.h"
#include "windows/preferences/OnlineAccountsTab.h"

#include "app/AppContext.h"
#include "emulators/EditorMessages.h"
#include "localisation/widgets/FormText.h"
#include "online/CredentialStore.h"
#include "online/OnlineSettings.h"
#include "online/ScrapeCache.h"
#include "windows/online/AccountStore.h"

#include <QFutureWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <iterator>

namespace kavra {

namespace {
constexpr int KeyringText = 403;
constexpr int NoKeyringText = 404;
constexpr int CacheSizeText = 405; // "%1: %2 games, %3"
constexpr int CountingText = 406;  // "%1: counting..."
constexpr int ClearQuestionStyle = editormessages::QuestionNoStyle;

// The caption and the id of a source share an index in these two arrays.
const char* const SourceCaptions[] = {"TheGamesDB", "ScreenScraper", "IGDB (a Twitch application)"};
const char* const SourceIds[] = {"thegamesdb", "screenscraper", "igdb"};

// The caption each detail's box is labelled with, by its key.
QString DetailCaption(const QString& key)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("apikey"), QStringLiteral("API &key:")},
        {QStringLiteral("ssid"), QStringLiteral("&User name:")},
        {QStringLiteral("sspassword"), QStringLiteral("Pass&word:")},
        {QStringLiteral("devid"), QStringLiteral("Developer &id:")},
        {QStringLiteral("devpassword"), QStringLiteral("Developer p&assword:")},
        {QStringLiteral("client_id"), QStringLiteral("Client i&d:")},
        {QStringLiteral("client_secret"), QStringLiteral("Client &secret:")},
    };
    // A key with no caption of its own is labelled with the key itself.
    return captions.value(key, key);
}
} // namespace

OnlineAccountsTab::OnlineAccountsTab(AppContext& context, CredentialStore& accounts, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_accounts(accounts)
{
    setObjectName(QStringLiteral("OnlineAccountsTab"));
    auto* column = new QVBoxLayout(this);
    lblKeyring = new QLabel(this);
    lblKeyring->setObjectName(QStringLiteral("lblKeyring"));
    lblKeyring->setWordWrap(true);
    column->addWidget(lblKeyring);

    const QList<AccountStore::Key>& keys = AccountStore::Keys();
    // Each source's group holds only the keys whose source id matches it, in the order of
    // AccountStore::Keys.
    for (int source = 0; source < int(std::size(SourceIds)); ++source) {
        auto* frame = new QGroupBox(QString::fromUtf8(SourceCaptions[source]), this);
        frame->setObjectName(QStringLiteral("fraAccount"));
        frame->setProperty(ControlIndexProperty, source);
        auto* grid = new QGridLayout(frame);
        grid->setColumnStretch(1, 1);
        for (int index = 0; index < keys.size(); ++index) {
            if (keys[index].sourceId != QLatin1String(SourceIds[source]))
                continue;
            auto* box = new QLineEdit(frame);
            box->setObjectName(QStringLiteral("txtAccount"));
            box->setProperty(ControlIndexProperty, index);
            // Secrets never show; nothing here is written to a file.
            box->setEchoMode(keys[index].secret ? QLineEdit::Password : QLineEdit::Normal);
            box->setEnabled(false); // until the kept details are read
            auto* label = new QLabel(DetailCaption(keys[index].key), frame);
            label->setObjectName(QStringLiteral("lblAccount"));
            label->setProperty(ControlIndexProperty, index);
            label->setBuddy(box);
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(box, row, 1);
            lblAccount.append(label);
            txtAccount.append(box);
        }
        fraAccount.append(frame);
        column->addWidget(frame);
    }

    fraCache = new QGroupBox(QStringLiteral("Online cache"), this);
    fraCache->setObjectName(QStringLiteral("fraCache"));
    auto* grid = new QGridLayout(fraCache);
    grid->setColumnStretch(0, 1);
    // The cache rows follow OnlineSettings::SourceIds, not the array used for the account groups.
    for (int source = 0; source < OnlineSettings::SourceIds().size(); ++source) {
        auto* size = new QLabel(fraCache);
        size->setObjectName(QStringLiteral("lblCacheSize"));
        size->setProperty(ControlIndexProperty, source);
        auto* clear = new QPushButton(QStringLiteral("Clear"), fraCache);
        clear->setObjectName(QStringLiteral("cmdClearCache"));
        clear->setProperty(ControlIndexProperty, source);
        clear->setAutoDefault(false);
        // Off until the count shows that there is something to clear.
        clear->setEnabled(false);
        grid->addWidget(size, source, 0);
        grid->addWidget(clear, source, 1);
        connect(clear, &QPushButton::clicked, this, [this, source] { Clear(source); });
        lblCacheSize.append(size);
        cmdClearCache.append(clear);
    }
    column->addWidget(fraCache);
    column->addStretch(1);
}

void OnlineAccountsTab::Load()
{
    // Only the first call reads the details, so calling it again does not overwrite what has been
    // typed.
    if (m_loaded)
        return;
    m_loaded = true;
    // Which of the two texts is shown depends on whether the credential store keeps details
    // lastingly.
    lblKeyring->setText(m_context.localiser.RuntimeTextItem(m_accounts.Lasting() ? KeyringText : NoKeyringText));
    // The boxes of all sources line up, whatever their labels say in this language.
    int widest = 0;
    for (const QLabel* label : std::as_const(lblAccount))
        widest = std::max(widest, label->sizeHint().width());
    for (QLabel* label : std::as_const(lblAccount))
        label->setMinimumWidth(widest);
    const QList<AccountStore::Key>& keys = AccountStore::Keys();
    m_kept.clear();
    for (int index = 0; index < keys.size(); ++index) {
        // A detail that is not stored reads as an empty string.
        const QString kept = m_accounts.Read(keys[index].sourceId, keys[index].key).value_or(QString());
        // m_kept holds the stored values, and Store compares against them to find what changed.
        m_kept.append(kept);
        txtAccount[index]->setText(kept);
        txtAccount[index]->setEnabled(true);
    }
    CountCache();
}

QStringList OnlineAccountsTab::Store()
{
    QStringList problems;
    // Before Load nothing was read, so nothing is written and no problem is reported.
    if (!m_loaded)
        return problems;
    const QList<AccountStore::Key>& keys = AccountStore::Keys();
    for (int index = 0; index < keys.size(); ++index) {
        // Names lose the blanks around them; a password is kept as typed.
        const QString value = keys[index].secret ? txtAccount[index]->text() : txtAccount[index]->text().trimmed();
        // Compared after trimming, so a name typed as " bob " next to a kept "bob" is not written
        // again.
        if (value == m_kept[index])
            continue;
        // A box that was emptied removes the stored detail; any other value is written.
        const bool kept = value.isEmpty() ? m_accounts.Remove(keys[index].sourceId, keys[index].key)
                                          : m_accounts.Write(keys[index].sourceId, keys[index].key, value);
        if (!kept) {
            // Each problem reads as the source title, a comma, and the label without its
            // accelerator and colon, for example "User name".
            problems.append(OnlineSettings::SourceTitle(keys[index].sourceId) + QStringLiteral(", ")
                            + lblAccount[index]->text().remove(u'&').remove(u':'));
            continue;
        }
        // Only a value that was kept moves the baseline, so a failed one is tried again on the
        // next Store.
        m_kept[index] = value;
    }
    return problems;
}

void OnlineAccountsTab::CountCache()
{
    const QStringList& ids = OnlineSettings::SourceIds();
    for (int source = 0; source < ids.size(); ++source) {
        lblCacheSize[source]->setText(
            m_context.localiser.RuntimeTextItem(CountingText).arg(OnlineSettings::SourceTitle(ids[source])));
        cmdClearCache[source]->setEnabled(false);
    }
    // m_sizesShown stays false until the worker's sizes are on show.
    m_sizesShown = false;
    // A large cache holds many thousands of files: counted while the window goes on.
    const QString folder = m_context.AppFile(QString::fromLatin1(ScrapeCache::FolderName));
    // The watcher belongs to the tab and deletes itself once its result is read.
    auto* watcher = new QFutureWatcher<QList<ScrapeCache::Size>>(this);
    connect(watcher, &QFutureWatcher<QList<ScrapeCache::Size>>::finished, this, [this, watcher, ids] {
        const QList<ScrapeCache::Size> sizes = watcher->result();
        watcher->deleteLater();
        const QLocale locale;
        // Stops at the shorter of the source list and the result list.
        for (int source = 0; source < ids.size() && source < sizes.size(); ++source) {
            lblCacheSize[source]->setText(m_context.localiser.RuntimeTextItem(CacheSizeText)
                                              .arg(OnlineSettings::SourceTitle(ids[source]))
                                              .arg(sizes[source].games)
                                              .arg(locale.formattedDataSize(sizes[source].bytes)));
            // Clear is enabled only for a source whose cache takes up some bytes.
            cmdClearCache[source]->setEnabled(sizes[source].bytes > 0);
        }
        m_sizesShown = true;
    });
    // The worker gets copies of the folder and ids, opens its own cache there and touches no
    // widget.
    watcher->setFuture(QtConcurrent::run([folder, ids] {
        const ScrapeCache cache(folder);
        QList<ScrapeCache::Size> sizes;
        for (const QString& id : ids)
            sizes.append(cache.SizeOf(id));
        return sizes;
    }));
}

void OnlineAccountsTab::Clear(int source)
{
    const QString id = OnlineSettings::SourceIds().value(source);
    // Any answer other than Yes leaves the cache as it is.
    if (m_context.localiser.DisplayMessage(Message::ClearOnlineCache, OnlineSettings::SourceTitle(id), ClearQuestionStyle)
        != msgbox::AnswerYes)
        return;
    ScrapeCache cache(m_context.AppFile(QString::fromLatin1(ScrapeCache::FolderName)));
    // A failed clear warns with the source's folder; the cache is counted again either way.
    if (!cache.Clear(id))
        m_context.localiser.DisplayMessage(Message::FileNotWritten, cache.folder() + u'/' + id,
                                           editormessages::WarningStyle);
    CountCache();
}

} // namespace kavra
