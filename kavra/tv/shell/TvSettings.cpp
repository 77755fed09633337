/*
 * Keeps the couch mode's settings as name=value lines in one file. The constructor reads them into
 * m_values, and each change rewrites the whole file and emits changed. A failed write is reported
 * only when its text differs from the last one.
 */
#include "shell/TvSettings.h"

#include "files/TextFile.h"

#include <QFile>

namespace kavra {

namespace {

constexpr auto GamesView = "GamesView";

// Names and values stay on their line and keep the file readable.
bool Storable(const QString& text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

} // namespace

TvSettings::TvSettings(QString path, QObject* parent) : QObject(parent), m_path(std::move(path))
{
    if (m_path.isEmpty() || !QFile::exists(m_path))
        return;
    for (const QString& line : ReadLines(m_path)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines without '=' or starting with it are skipped; a later line with the same name
        // replaces an earlier one.
        if (equals <= 0)
            continue;
        m_values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
}

QString TvSettings::gamesView() const
{
    // Any stored value other than "list", or none, reads as "grid".
    return value(QString::fromLatin1(GamesView)) == QLatin1String("list") ? QStringLiteral("list")
                                                                           : QStringLiteral("grid");
}

void TvSettings::setGamesView(const QString& view)
{
    setValue(QString::fromLatin1(GamesView), view == QLatin1String("list") ? view : QStringLiteral("grid"));
}

QString TvSettings::value(const QString& name, const QString& otherwise) const
{
    return m_values.value(name, otherwise);
}

void TvSettings::setValue(const QString& name, const QString& value)
{
    const QString key = name.trimmed();
    // Names with '=' and line breaks in names or values are dropped, since they would not read
    // back.
    if (key.isEmpty() || key.contains(QLatin1Char('=')) || !Storable(key) || !Storable(value))
        return;
    const QString stored = value.trimmed();
    // An unchanged value neither rewrites the file nor emits changed.
    if (m_values.contains(key) && m_values.value(key) == stored)
        return;
    m_values.insert(key, stored);
    save();
    Q_EMIT changed();
}

void TvSettings::save()
{
    if (m_path.isEmpty())
        return;
    QStringList lines;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        lines.append(it.key() + QLatin1Char('=') + it.value());
    const FileWrite written = WriteLines(m_path, lines);
    const QString problem = written ? QString() : written.text();
    // A repeated failure, or success after success, emits nothing.
    if (problem == m_problem)
        return;
    m_problem = problem;
    Q_EMIT problemChanged();
}

} // namespace kavra
