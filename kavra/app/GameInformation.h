#pragma once

#include <QString>

namespace kavra {

class AppContext;
struct EmulatorRecord;

// Cuts a game's entry out of its emulator's information file (history files
// and the like), reflows it and writes it to "GameInformation.txt".
class GameInformation {
public:
    static constexpr auto OutputFileName = "GameInformation.txt";

    // Shows a text in the program's text window (kinds 0 and 1 of ShowDetails).
    class TextWindow {
    public:
        virtual ~TextWindow() = default;
        virtual void ShowText(const QString& caption, const QString& text) = 0;
    };

    // The path of the written file, or empty. With `noFallback` a game without
    // an entry gives empty; otherwise the file holds the "no information" text.
    static QString ExtractGameInformation(AppContext& context, int gameIndex, bool ignoreWidth, bool noFallback);

    // The entry of `key` in `fileText`, or nullopt-like empty with `found` false.
    static QString FindEntry(const EmulatorRecord& emulator, const QString& fileText, const QString& key,
                             bool* found);

    // Joins single line breaks and wraps at `width` (0: no wrapping).
    static QString Reflow(const QString& text, int width);

    // The key under which a game's entry is filed.
    static QString GameKey(const AppContext& context, int gameIndex);

    // Kind 0: the emulator's information file; 1: the game's information;
    // 2: only writes "GameInformation.txt".
    static void ShowDetails(AppContext& context, int kind, int emulatorIndex, int gameIndex, TextWindow* window);
};

} // namespace kavra
