#include "ImageList.h"

namespace tallix {

ImageList::ImageList(QObject* parent)
    : QObject(parent)
{
}

int ImageList::Add(const Picture& picture, const QString& key)
{
    m_pictures.append({key, picture});
    return Count();
}

void ImageList::Clear()
{
    m_pictures.clear();
}

Picture ImageList::PictureFor(const QVariant& keyOrIndex) const
{
    if (keyOrIndex.metaType().id() == QMetaType::QString) {
        const QString key = keyOrIndex.toString();
        for (const Entry& e : m_pictures)
            if (!key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0)
                return e.picture;
        return {};
    }
    bool ok = false;
    const int index = keyOrIndex.toInt(&ok);
    if (!ok || index < 1 || index > Count())
        return {};
    return m_pictures[index - 1].picture;
}

} // namespace tallix
