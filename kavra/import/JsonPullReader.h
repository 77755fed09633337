#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

namespace kavra {

// Reads JSON from a device token by token, holding no more than a piece of
// the file and the path of open objects and arrays, so that a document of
// any size reads in little memory. The whole grammar is checked; damage ends
// the reading with the line and byte offset it was found at. Strings whose
// bytes are not UTF-8 read as Windows-1252, and say so.
class JsonPullReader {
public:
    enum Token { BeginObject, EndObject, BeginArray, EndArray, Key, String, Number, Bool, Null, End, Invalid };

    explicit JsonPullReader(QIODevice& device) : m_device(device) {}

    // The next token; End after the one top-level value, Invalid on damage.
    Token next();
    // After a Key, or at any point before a value: reads past that value.
    void skipValue();

    // The last key or string, and whether its bytes were UTF-8.
    const QString& text() const { return m_text; }
    bool textWasUtf8() const { return m_textUtf8; }
    double number() const { return m_number; }
    bool boolean() const { return m_boolean; }
    // Objects and arrays open around the reader.
    int depth() const { return int(m_open.size()); }
    // Where the last token starts.
    qint64 line() const { return m_tokenLine; }

    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    qint64 errorLine() const { return m_errorLine; }
    qint64 errorOffset() const { return m_errorOffset; }

private:
    int peek();
    int take();
    void skipSpace();
    Token fail(const QString& reason);
    Token value(int c);
    Token readString(Token kind);
    Token readNumber(int c);
    Token readWord(const char* word, Token kind, bool boolean);
    bool readHex(uint& value);

    enum class Expect { Value, ValueOrEnd, KeyOrEnd, Key, Colon, CommaOrEnd, Nothing };

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    qint64 m_consumed = 0; // bytes of the file before m_buffer
    qint64 m_line = 1;
    qint64 m_tokenLine = 1;
    QList<char> m_open; // '{' or '['
    Expect m_expect = Expect::Value;
    QString m_text;
    bool m_textUtf8 = true;
    double m_number = 0;
    bool m_boolean = false;
    QString m_error;
    qint64 m_errorLine = 0;
    qint64 m_errorOffset = 0;
};

} // namespace kavra
