// The indexed search against the whole-text search on any bytes: both must
// read the same format and find the same line for every key. The input is
// keys separated by 0x01, a zero byte, then the file; the first word of each
// of the file's lines, in upper case, is looked up as well, so that keys hit.
#include "resources/ResourceSearch.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArray file = split < 0 ? input : input.mid(split + 1);
    QStringList keys = split < 0 ? QStringList() : QString::fromUtf8(input.left(split)).split(QChar(1));
    const QList<QByteArray> lines = file.split('\n');
    for (qsizetype i = 0; i < lines.size() && i < 64; ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("[ ,\\x{AC}\\r]")));
        keys << line.left(end < 0 ? line.size() : end).toUpper();
    }

    const kavra::ResourceSearch indexed(file, kavra::ResourceSearch::Indexed);
    const kavra::ResourceSearch direct(file, kavra::ResourceSearch::Direct);
    if (indexed.format() != direct.format() || indexed.isEmpty() != direct.isEmpty())
        std::abort();
    QList<QStringView> views(keys.cbegin(), keys.cend());
    QList<QByteArrayView> grouped(views.size());
    indexed.FindResourceLinesBytes(views.constData(), views.size(), grouped.data());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QByteArrayView expected = direct.FindResourceLineBytes(keys[i]);
        if (indexed.FindResourceLineBytes(keys[i]) != expected || grouped[i] != expected)
            std::abort();
    }
    return 0;
}
