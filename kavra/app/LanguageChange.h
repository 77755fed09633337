#pragma once

#include <QString>

namespace kavra {

class AppContext;

// The interface language changed while Kavra runs. Each language keeps its
// own genre and country lists: the lists in use are saved in the folder of
// the language they were read for, before the other language's texts and
// lists are read, so nothing of one language is ever written into another's
// folder. Games keep their genre and country by position and take their
// names from the new lists.
class LanguageChange {
public:
    // False, with nothing changed, when `language` is the current one or its
    // texts cannot be read (the user is told).
    [[nodiscard]] static bool Apply(AppContext& context, const QString& language);
};

} // namespace kavra
