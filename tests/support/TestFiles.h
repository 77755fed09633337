#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kavra::test {

// Writes raw bytes to a file, creating its folders; fails the test on error.
void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);
// Every file under `folder` (hidden ones too), relative to it, sorted.
QStringList filesUnder(const QString& folder);

// Points fontconfig at the tests' own font set (DejaVu only) unless the
// caller chose one: text sizes then do not depend on the machine's fonts.
// Call before the application object is made; child processes inherit it.
void useTestFonts();

// `text` as UTF-16 little-endian with a byte-order mark, as Windows tools save it.
QByteArray utf16LeWithMark(const QString& text);

// Path of a real third-party data file kept under tests/fixtures/testdata.
QString testDataPath(const QString& name);
// Path of a file under tests/fixtures.
QString fixturePath(const QString& name);

// While it lives, files of this process cannot grow beyond `bytes`: a write
// past the limit fails part way, as on a full disk (SIGXFSZ is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct Saved;
    Saved* m_saved;
};

} // namespace kavra::test
