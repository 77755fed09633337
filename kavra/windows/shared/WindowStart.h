#pragma once

class QSize;
class QString;
class QWidget;

namespace kavra {

// The steps every window takes while it loads.
class WindowStart {
public:
    // On the screen, or over the window that owns `form` (the main window)
    // with a negative edge moved to 0.
    static void CentreWindow(QWidget* form, bool onScreen);

    // The interface font of the settings ("GUI Font="): the font's name goes
    // to the window and every control, sizes stay and nothing is italic. No
    // name, or one this computer has no font for, leaves the fonts as they are.
    static void ApplyInterfaceFont(QWidget* form, const QString& fontName);

    // The window's first size: `preferred`, or what the screen has room for
    // (never below the window's minimum size).
    static void SizeWithinScreen(QWidget* form, const QSize& preferred);
};

} // namespace kavra
