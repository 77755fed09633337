// A stand-in emulator for the demo catalogue: shows which game it was given
// and closes after a few seconds or on any key.
//   KAVRA_DEMO_SECONDS  how long the window stays open (default 4; 0 = end at once)

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {

class GameWindow : public QLabel {
public:
    explicit GameWindow(const QString& text)
        : QLabel(text)
    {
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setStyleSheet(QStringLiteral("background: #10104a; color: white; font: bold 20pt Arial; padding: 24px"));
        setWindowTitle(QStringLiteral("Kavra demo emulator"));
        resize(640, 360);
    }

protected:
    void keyPressEvent(QKeyEvent*) override { close(); }
    void mousePressEvent(QMouseEvent*) override { close(); }
};

QString GameOf(const QStringList& arguments)
{
    for (qsizetype i = arguments.size() - 1; i > 0; --i) {
        if (!arguments[i].startsWith(u'-'))
            return QFileInfo(arguments[i]).completeBaseName();
    }
    return QStringLiteral("no game");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("KAVRA_DEMO_SECONDS", &ok);
    if (ok && seconds <= 0)
        return 0;
    QStringList switches;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(u'-'))
            switches << arguments[i];
    }
    GameWindow window(QStringLiteral("Now playing\n%1\n\n%2\n\nAny key closes this window.")
                          .arg(GameOf(arguments), switches.join(u' ')));
    window.show();
    QTimer::singleShot((ok ? seconds : 4) * 1000, &window, &QWidget::close);
    return app.exec();
}
