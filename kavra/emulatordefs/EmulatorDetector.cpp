#include "emulatordefs/EmulatorDetector.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kavra {

namespace {

// File names of a core's library on the systems Kavra runs on.
const QStringList kCoreSuffixes{QStringLiteral(".so"), QStringLiteral(".dll"), QStringLiteral(".dylib")};

} // namespace

EmulatorDetector::EmulatorDetector(DetectionEnvironment environment) : m_environment(std::move(environment))
{
}

bool EmulatorDetector::IsProgram(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

const QStringList& EmulatorDetector::FilesOf(const QString& folder)
{
    auto it = m_listings.find(folder);
    if (it == m_listings.end())
        it = m_listings.insert(folder, QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name));
    return *it;
}

EmulatorDetection EmulatorDetector::Detect(const EmulatorDefinition& definition)
{
    EmulatorDetection detection;
    detection.definitionId = definition.id;
    const auto found = [&](EmulatorDetection::FoundBy by, const QString& path) {
        detection.foundBy = by;
        detection.program = path;
    };

    for (const QString& name : definition.programs) {
        for (const QString& folder : std::as_const(m_environment.pathFolders)) {
            if (!detection.found() && IsProgram(folder + u'/' + name))
                found(EmulatorDetection::FoundBy::Path, folder + u'/' + name);
        }
        detection.lookedIn.append(QStringLiteral("PATH: ") + name);
    }
    for (const QString& path : definition.paths) {
        const QString expanded = m_environment.Expanded(path);
        if (!detection.found() && IsProgram(expanded))
            found(EmulatorDetection::FoundBy::FixedPath, expanded);
        detection.lookedIn.append(expanded);
    }
    for (const QString& id : definition.flatpaks) {
        for (const QString& folder : std::as_const(m_environment.flatpakExportFolders)) {
            if (!detection.found() && IsProgram(folder + u'/' + id))
                found(EmulatorDetection::FoundBy::Flatpak, folder + u'/' + id);
        }
        detection.lookedIn.append(QStringLiteral("flatpak: ") + id);
    }
    for (const QString& pattern : definition.appImages) {
        const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
        for (const QString& folder : std::as_const(m_environment.appImageFolders)) {
            for (const QString& file : FilesOf(folder)) {
                if (!detection.found() && expression.match(file).hasMatch() && IsProgram(folder + u'/' + file))
                    found(EmulatorDetection::FoundBy::AppImage, folder + u'/' + file);
            }
        }
        detection.lookedIn.append(QStringLiteral("AppImage: %1 in %2")
                                      .arg(pattern, m_environment.appImageFolders.join(QStringLiteral(", "))));
    }

    QStringList coreFolders;
    for (const QString& folder : definition.coreFolders)
        coreFolders.append(m_environment.Expanded(folder));
    for (const DefinitionCore& core : definition.cores) {
        EmulatorDetection::Core& result = detection.cores.emplace_back(EmulatorDetection::Core{core.id, {}});
        for (const QString& folder : std::as_const(coreFolders)) {
            for (const QString& suffix : kCoreSuffixes) {
                if (result.path.isEmpty() && FilesOf(folder).contains(core.file + suffix))
                    result.path = folder + u'/' + core.file + suffix;
            }
        }
    }
    if (!coreFolders.isEmpty())
        detection.lookedIn.append(QStringLiteral("cores: ") + coreFolders.join(QStringLiteral(", ")));
    return detection;
}

QList<EmulatorDetection> EmulatorDetector::Detect(const QList<EmulatorDefinition>& definitions)
{
    QList<EmulatorDetection> detections;
    detections.reserve(definitions.size());
    for (const EmulatorDefinition& definition : definitions)
        detections.append(Detect(definition));
    return detections;
}

} // namespace kavra
