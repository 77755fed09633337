#pragma once

#include "online/OnlineSource.h"

namespace kavra {

// The libretro thumbnail server: box art, title screens and snaps by the
// No-Intro or Redump name of the game under the system's playlist name,
// "<playlist>/Named_Boxarts/<name>.png", with "&*/:`<>?\|" in the name
// written as "_". It has no interface to ask: a lookup makes no request and
// offers the addresses; a picture that is not there is a 404.
class LibretroThumbnails : public OnlineSource {
public:
    LibretroThumbnails(QString baseUrl, const PlatformTable& platforms);

    QString id() const override { return QStringLiteral("libretro"); }
    bool Serves(const GameIdentity& game) const override;
    QString CacheKey(const GameIdentity& game) const override;
    std::optional<HttpRequest> LookupRequest(const GameIdentity&, const QList<QByteArray>&) const override
    {
        return std::nullopt;
    }
    SourceLookup Parse(const GameIdentity& game, const QList<QByteArray>& answers) const override;

    // The name as the server's file names write it.
    static QString ThumbnailName(const QString& name);

private:
    QString NameOf(const GameIdentity& game) const;

    QString m_baseUrl;
    const PlatformTable& m_platforms;
};

} // namespace kavra
