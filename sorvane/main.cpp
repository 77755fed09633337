#include "frmConverter.h"
#include "files/TextFile.h"
#include "process/ShellAndWait.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kavra::ReportFileSizeLimitAsError();
    sorvane::frmConverter window(sorvane::GetApplicationFolder(), kavra::ShellAndWait);
    window.show();
    return app.exec();
}
