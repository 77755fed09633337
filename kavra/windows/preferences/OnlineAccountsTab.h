#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavra {

class AppContext;
class CredentialStore;

// The preferences' Online page: the account details of the online sources
// with accounts, kept only through the credential store (the system keyring,
// else for this session, which the page says), and the size of each
// source's part of the online cache with a Clear button each. The details
// are read when the page first shows and kept by OK; a cache is cleared at
// once, after a question.
class OnlineAccountsTab : public QWidget {
    Q_OBJECT
public:
    OnlineAccountsTab(AppContext& context, CredentialStore& accounts, QWidget* parent = nullptr);

    // Reads the kept details and counts the cache; only the first time.
    void Load();
    bool Loaded() const { return m_loaded; }
    // Keeps the details that changed (an emptied box forgets its detail);
    // the ones that could not be kept, one line each.
    QStringList Store();
    // The cache's sizes are counted off the window's thread; true once shown.
    bool SizesShown() const { return m_sizesShown; }

private:
    QLabel* lblKeyring = nullptr;
    QList<QGroupBox*> fraAccount;  // one per source with an account
    QList<QLabel*> lblAccount;     // one per detail, in the order of AccountStore::Keys()
    QList<QLineEdit*> txtAccount;
    QGroupBox* fraCache = nullptr;
    QList<QLabel*> lblCacheSize;   // one per source, in the sources' default order
    QList<QPushButton*> cmdClearCache;

private:
    void CountCache();
    void Clear(int source);

    AppContext& m_context;
    CredentialStore& m_accounts;
    QStringList m_kept; // the details as read, to tell what changed
    bool m_loaded = false;
    bool m_sizesShown = false;
};

} // namespace kavra
