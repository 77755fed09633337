#pragma once

#include <QString>

namespace kavra {

// What Kavra knows of one game when it asks an online source about it. Each
// source takes the parts it can use; an empty text was not to be had.
struct GameIdentity {
    QString system;     // the system id of the platforms table ("nes"), empty when unknown
    QString fileName;   // the game file's name without folder and extension (an arcade set's name)
    QString cleanName;  // the file name cleaned of its tags
    QString datName;    // the name a registered DAT gives the file
    QString crc;        // of the file or the ZIP element, as the catalogue keys write it
    QString md5;        // lower-case hexadecimal, of the file or the ZIP element
    QString sha1;
    qint64 size = -1;   // of the file or the ZIP element; -1 unknown
    QString romName;    // the file (or ZIP element) name with its extension, as sources match it
    QString searchName; // a name the user typed to search again; beats the others

    // The best name to search for: the typed one, the DAT's, then the cleaned file name.
    QString BestName() const
    {
        if (!searchName.isEmpty())
            return searchName;
        return datName.isEmpty() ? cleanName : datName;
    }
};

} // namespace kavra
