#include "GeneratedResources.h"

namespace kavra::test {

namespace {

const QChar kNot = QChar(0x00AC);
const QString kCrLf = QStringLiteral("\r\n");

const QStringList kBuiltInKeys{
    QStringLiteral("pac"),     QStringLiteral("pacman"),   QStringLiteral("PacMan"),  QStringLiteral("PACMAN2"),
    QStringLiteral("pac man"), QStringLiteral(""),         QStringLiteral("a"),       QStringLiteral("A"),
    QStringLiteral("été"),     QStringLiteral("ÉTÉ"),      QStringLiteral("Straße"),  QStringLiteral("ΣΟΦΙΑ"),
    QStringLiteral("σοφια"),   QStringLiteral("1A2B3C4D"), QStringLiteral("1a2b3c4"), QStringLiteral("ab,c"),
    QStringLiteral("x") + kNot + QStringLiteral("y"),      QStringLiteral("dig dug"), QStringLiteral("Dig"),
    // In UTF-8 "©" opens with the byte that opens the separator too.
    QStringLiteral("pac©"),
};

QString Pick(QRandomGenerator& rng, const QStringList& from)
{
    return from[int(rng.bounded(from.size()))];
}

QString RandomCase(QRandomGenerator& rng, QString text)
{
    for (QChar& c : text)
        c = rng.bounded(2) ? c.toUpper() : c.toLower();
    return text;
}

QString Fields(QRandomGenerator& rng, const QStringList& pool, int count)
{
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields.append(RandomCase(rng, Pick(rng, pool)));
    return fields.join(kNot);
}

QString EntryLine(QRandomGenerator& rng, const QStringList& pool, ResourceFormat format)
{
    const QString key = RandomCase(rng, Pick(rng, pool));
    switch (format) {
    case OldListing:
        return key.leftJustified(10, u' ') + QStringLiteral(" \"") + Pick(rng, pool) + u'"';
    case CommaList:
        return key + u',' + Pick(rng, pool) + (rng.bounded(3) ? QString() : QStringLiteral(",more"));
    case Native:
        return key + kNot + Fields(rng, pool, int(rng.bounded(1, 10)));
    case Credits:
        return Fields(rng, pool, int(rng.bounded(1, 8)));
    case XmlDat:
    case ClrMameProDat:
        break; // DATs hold games, not entry lines: see GeneratedDats
    }
    return {};
}

QString FirstLine(QRandomGenerator& rng, const QStringList& pool, ResourceFormat format)
{
    switch (format) {
    case OldListing:
        return QStringLiteral("Name:     Description:");
    case CommaList:
        // Without a header the first line looks like an entry, yet is never one.
        return rng.bounded(2) ? EntryLine(rng, pool, CommaList) : QStringLiteral("Comma list");
    case Native:
        return QStringLiteral("Kavra Resource File V1") + (rng.bounded(2) ? QStringLiteral(" extra") : QString());
    case Credits:
        return QStringLiteral("[CREDITS]") + kNot + Fields(rng, pool, 3);
    case XmlDat:
    case ClrMameProDat:
        break;
    }
    return {};
}

QString GeneratedFile(QRandomGenerator& rng, ResourceFormat format, const QStringList& pool)
{
    QString text = FirstLine(rng, pool, format);
    const int lines = int(rng.bounded(0, 30));
    for (int i = 0; i < lines; ++i) {
        const quint32 kind = rng.bounded(20);
        text += kCrLf;
        if (kind == 0)
            continue; // an empty line
        text += EntryLine(rng, pool, format);
        if (kind == 1)
            text += u'\r'; // a stray CR inside a line
    }
    if (rng.bounded(2))
        text += kCrLf;
    return text;
}

QStringList QueryKeys(QRandomGenerator& rng, const QStringList& pool)
{
    QStringList keys = pool;
    for (int i = 0; i < 20; ++i)
        keys.append(RandomCase(rng, Pick(rng, pool)));
    keys << QStringLiteral("pac\r\nman") << QStringLiteral("\r\n") << QString(kNot) << QStringLiteral(" ")
         << QStringLiteral(",") << QStringLiteral("pac man ") << QStringLiteral("Dig dug \"");
    return keys;
}

} // namespace

QStringList GeneratedKeyPool()
{
    return kBuiltInKeys;
}

QString GeneratedResourceFile(QRandomGenerator& rng, ResourceFormat format, const QStringList& extraKeys)
{
    return GeneratedFile(rng, format, kBuiltInKeys + extraKeys);
}

QStringList GeneratedQueryKeys(QRandomGenerator& rng, const QStringList& extraKeys)
{
    return QueryKeys(rng, kBuiltInKeys + extraKeys);
}

} // namespace kavra::test
