#pragma once

#include <QString>

namespace kavra {

// Returns the text before the first `separator` and removes it, with the
// separator, from `text`. Without a separator the whole text is taken and
// `text` becomes empty. Used to take lines off a whole-file text with CR LF.
QString TakeToken(QString& text, const QString& separator);

// The text after the first occurrence of `find`; empty when it does not occur.
QString TextAfter(const QString& text, const QString& find);

// The text before the first NUL character, or all of it.
QString UpToNul(const QString& text);

// Every apostrophe becomes an underscore, in place.
void ReplaceApostrophes(QString& text);

// Upper case for the first character of every word (after a blank, tab, CR
// or LF) and lower case for its other letters, except: what stands in
// brackets ("(USA)", "[!]") is kept as it is written, and so is a word
// already in capitals ("NES", "II") when the text has small letters too; in a
// text written in capitals throughout, only Roman numerals keep theirs.
QString ProperCase(QString text);

} // namespace kavra
