#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kavra {

// The files of one media folder, read once. A folder that cannot be listed
// says why, so a search can skip it with a line instead of failing or hanging.
class MediaFolderListing {
public:
    enum class Status {
        Listed,
        Missing,    // nothing at that path
        NotAFolder, // a file, or something else that is no folder
        Unreadable, // a folder whose entries this user may not read
        LinkLoop,   // symbolic links that lead round in a circle
        Stopped,    // the user stopped the search while it was read
    };

    // Lists `folder` (a separator at its end or not). `stop`, asked every few
    // hundred entries, ends a long read early.
    explicit MediaFolderListing(const QString& folder, const std::function<bool()>& stop = {});

    Status status() const { return m_status; }
    bool listed() const { return m_status == Status::Listed; }
    // The folder with one separator at its end, as found files are named.
    const QString& folder() const { return m_folder; }
    // The names of its files (symbolic links to files included, hidden ones
    // too; folders, broken links and devices left out), in listing order.
    const QStringList& names() const { return m_names; }

    // Why a path cannot be listed; Listed when it can.
    static Status StatusOf(const QString& folder);

private:
    QString m_folder;
    QStringList m_names;
    Status m_status = Status::Listed;
};

} // namespace kavra
