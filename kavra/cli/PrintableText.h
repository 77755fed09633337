#pragma once

#include <QString>

namespace kavra::cli {

// A text for a terminal: control characters (line breaks, tabs, escape
// sequences that would move the cursor or recolour the screen) are shown as
// \n, \r, \t or \xNN. Other texts come back unchanged.
QString PrintableText(const QString& text);
// What PrintableText shows in another form: C0 and C1 control characters.
bool IsControlCharacter(QChar c);

} // namespace kavra::cli
