#include "emulatordefs/VersionProbe.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace kavra {

namespace {

QProcessEnvironment QuietEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

} // namespace

QString VersionProbe::VersionIn(const QString& output, const QString& pattern)
{
    const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = expression.match(output);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

void VersionProbe::Probe(QList<EmulatorDetection>& detections, const QList<const EmulatorDefinition*>& definitions,
                         int timeoutMs)
{
    const QTemporaryDir home;
    const QProcessEnvironment environment = QuietEnvironment(home.path());
    std::vector<std::pair<qsizetype, std::unique_ptr<QProcess>>> running;
    for (qsizetype i = 0; i < detections.size(); ++i) {
        EmulatorDetection& detection = detections[i];
        const EmulatorDefinition* definition = definitions.value(i);
        if (!detection.found() || !definition)
            continue;
        if (definition->versionArguments.isEmpty()) {
            detection.versionProblem = QStringLiteral("the program does not tell its version without a window");
            continue;
        }
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(home.path());
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        process->start(detection.program, definition->versionArguments);
        running.emplace_back(i, std::move(process));
    }

    const QDeadlineTimer deadline(timeoutMs);
    for (auto& [index, process] : running) {
        EmulatorDetection& detection = detections[index];
        if (!process->waitForFinished(int(qMax<qint64>(0, deadline.remainingTime())))
            && process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);
            detection.versionProblem = QStringLiteral("the program did not tell its version in time");
            continue;
        }
        if (process->error() == QProcess::FailedToStart) {
            detection.versionProblem = QStringLiteral("the program could not be started: ") + process->errorString();
            continue;
        }
        const QString output = QString::fromLocal8Bit(process->readAll());
        detection.version = VersionIn(output, definitions[index]->versionPattern);
        if (detection.version.isEmpty())
            detection.versionProblem = QStringLiteral("the program's answer holds no version");
    }
}

} // namespace kavra
