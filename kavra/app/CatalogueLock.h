#pragma once

#include <QLockFile>
#include <QString>

namespace kavra {

// Whoever changes the catalogue of an application folder holds this lock, a
// file in that folder, for as long as it may save: Kavra while it runs,
// kavra-cli while a command that saves runs. Two savers at once would each
// write over what the other saved.
class CatalogueLock {
public:
    explicit CatalogueLock(const QString& appFolder);

    // False when another program holds the lock, or when the lock file is
    // no lock file Kavra could have made (a folder, a link, a FIFO, a
    // device): Problem() names it then. Where no lock file can be made, as
    // in a read-only folder, nobody can save either: true. A lock left by a
    // program that ended, or one that names no program (empty, garbled or
    // too large to be a lock), is taken over; a garbled one only once it is a
    // second old, which may take that second.
    [[nodiscard]] bool Acquire();
    // After a refused Acquire: what is wrong with the lock file, for people;
    // empty when it is simply held by another program.
    const QString& Problem() const { return m_problem; }

    static constexpr auto FileName = "Kavra.lock";
    static constexpr qint64 kGarbledLockMilliseconds = 1000;
    // A lock file holds a process number and two names; anything larger is garbled.
    static constexpr qint64 kLargestLockBytes = 4096;

private:
    QString m_path;
    QLockFile m_lock;
    QString m_problem;
};

} // namespace kavra
