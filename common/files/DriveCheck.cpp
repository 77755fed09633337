#include "files/DriveCheck.h"

#include "platform/Platform.h"
#include "prompts/Prompter.h"

namespace kavra {

QString NoDiskText(const QString& driveName)
{
    return QStringLiteral("There is no disk in drive %1:.  Please insert a disk and retry.").arg(driveName);
}

QString NoDiskTitle(const QString& driveName)
{
    return QStringLiteral("No disk found in drive %1").arg(driveName);
}

bool DriveCheck(const QString& path, bool prompt, const Platform& platform, Prompter& prompter)
{
    const DriveInfo drive = platform.driveOf(path);
    if (drive.kind == DriveInfo::Kind::None)
        return false;
    if (drive.kind == DriveInfo::Kind::Fixed || platform.isVolumeReadable(drive.root))
        return true;
    if (!prompt)
        return false;
    const PromptMessage message{0, drive.name, msgbox::RetryCancel | msgbox::Exclamation,
                                NoDiskText(drive.name), NoDiskTitle(drive.name)};
    while (prompter.showMessage(message) == msgbox::AnswerRetry) {
        if (platform.isVolumeReadable(drive.root))
            return true;
    }
    return false;
}

} // namespace kavra
