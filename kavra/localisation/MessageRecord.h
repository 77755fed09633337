#pragma once

#include <QString>

namespace kavra {

// One message of "Messages.lrc"; messages are found by position, the number
// only separates them in the file.
struct MessageRecord {
    quint8 bytNumber = 0;
    QString strText;
    QString strTitle; // empty: the application's title
};

} // namespace kavra
