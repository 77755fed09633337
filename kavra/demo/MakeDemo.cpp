// kavra-make-demo <application folder> <data folder> <demo emulator program>
// Lays out a ready application folder with the demo catalogue.
// kavra-make-demo --pictures <data folder> draws the shipped logo and default icon.

#include "DemoFolder.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

namespace {

int DrawPictures(const QString& data)
{
    QDir().mkpath(data + QStringLiteral("/Resources"));
    QDir().mkpath(data + QStringLiteral("/Emulator Icons"));
    const bool saved =
        kavra::DemoFolder::LogoPicture().save(data + QStringLiteral("/Resources/Kavra Logo Ver 2.jpg"), "JPG", 92)
        && kavra::DemoFolder::IconPicture(QColor(20, 20, 90), QStringLiteral("K"))
               .save(data + QStringLiteral("/Emulator Icons/Emulators.ico"), "ICO");
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures need fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--pictures"))
        return DrawPictures(arguments[2]);
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: kavra-make-demo <application folder> <data folder> <demo emulator>\n"
                             "       kavra-make-demo --pictures <data folder>\n");
        return 2;
    }
    QString error;
    kavra::DemoFolder folder(QDir(arguments[1]).absolutePath(), arguments[2], arguments[3]);
    if (!folder.Build(&error)) {
        std::fprintf(stderr, "kavra-make-demo: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(QDir(arguments[1]).absolutePath()));
    return 0;
}
