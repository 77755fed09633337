#include "shell/Theme.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>
#include <QUrl>

namespace kavra {

namespace {

// A theme broken at run time can repeat its warning for every tile.
constexpr int MaxProblems = 12;

QString ErrorText(const QQmlError& error)
{
    QString text = QDir::toNativeSeparators(error.url().toLocalFile());
    if (error.line() > 0)
        text += QLatin1Char(':') + QString::number(error.line());
    return text + QStringLiteral(": ") + error.description();
}

} // namespace

Theme::Theme(QQmlEngine& engine, QString shippedFolder, QString userFolder, QObject* parent)
    : QObject(parent), m_engine(engine), m_shippedFolder(QDir::cleanPath(shippedFolder)),
      m_userFolder(userFolder.isEmpty() ? QString() : QDir::cleanPath(userFolder)),
      m_problemHeading(QStringLiteral("Part of the theme has an error; Kavra's own look is shown in its place:"))
{
    connect(&engine, &QQmlEngine::warnings, this, &Theme::warnings);
}

QString Theme::fileOf(const QString& folder, const QString& name) const
{
    return folder + QLatin1Char('/') + name + QStringLiteral(".qml");
}

void Theme::setProblemHeading(const QString& heading)
{
    if (heading == m_problemHeading)
        return;
    m_problemHeading = heading;
    Q_EMIT problemHeadingChanged();
}

void Theme::addProblem(const QString& problem)
{
    if (problem.isEmpty() || m_problems.contains(problem) || m_problems.size() >= MaxProblems)
        return;
    m_problems.append(problem);
    Q_EMIT problemsChanged();
}

QQmlComponent* Theme::compile(const QString& path)
{
    auto* component = new QQmlComponent(&m_engine, QUrl::fromLocalFile(path), QQmlComponent::PreferSynchronous, this);
    if (component->isReady()) {
        // Handed to QML, yet the theme's to keep.
        QQmlEngine::setObjectOwnership(component, QQmlEngine::CppOwnership);
        return component;
    }
    const QList<QQmlError> errors = component->errors();
    for (const QQmlError& error : errors)
        addProblem(ErrorText(error));
    if (errors.isEmpty())
        addProblem(QDir::toNativeSeparators(path) + QStringLiteral(": could not be loaded"));
    delete component;
    return nullptr;
}

bool Theme::isReplaced(const QString& name) const
{
    const QQmlComponent* component = m_components.value(name);
    return component && m_shipped.value(name) != component;
}

QQmlComponent* Theme::shippedComponent(const QString& name, const QString& problem)
{
    addProblem(problem);
    if (QQmlComponent* known = m_shipped.value(name))
        return known;
    const QString path = fileOf(m_shippedFolder, name);
    QQmlComponent* component = nullptr;
    if (QFileInfo::exists(path))
        component = compile(path);
    else
        addProblem(QDir::toNativeSeparators(path) + QStringLiteral(": the file is missing"));
    m_shipped.insert(name, component);
    // A user's component that failed to make its object is not asked again.
    m_components.insert(name, component);
    return component;
}

QQmlComponent* Theme::component(const QString& name)
{
    if (const auto it = m_components.constFind(name); it != m_components.cend())
        return *it;
    if (!m_userFolder.isEmpty()) {
        const QString path = fileOf(m_userFolder, name);
        if (QFileInfo::exists(path)) {
            if (QQmlComponent* users = compile(path)) {
                m_components.insert(name, users);
                return users;
            }
        }
    }
    return shippedComponent(name);
}

void Theme::warnings(const QList<QQmlError>& warnings)
{
    // Only the user's files: the shipped ones' warnings go to the log alone.
    if (m_userFolder.isEmpty())
        return;
    for (const QQmlError& warning : warnings) {
        const QString file = warning.url().toLocalFile();
        if (!file.isEmpty() && file.startsWith(m_userFolder + QLatin1Char('/')))
            addProblem(ErrorText(warning));
    }
}

} // namespace kavra
