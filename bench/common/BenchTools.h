#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace kavra::bench {

// Peak resident memory of this process so far, in MiB. Read from VmHWM, which
// (unlike getrusage's maximum) starts afresh in a program started by a big parent.
inline double PeakRssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Resident memory of this process now, in MiB (VmRSS).
inline double RssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// Seconds taken by `work`.
inline double Seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Runs a reference tool to its end; its standard output goes to `output`.
inline double RunTool(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double seconds = Seconds([&] {
        process.start(program, arguments);
        process.waitForFinished(-1);
    });
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        std::exit(1);
    }
    if (output)
        *output = process.readAllStandardOutput();
    return seconds;
}

// Fast deterministic pseudo-random bytes; `alphabet` below 256 makes them
// compressible to about log2(alphabet)/8 of their size.
class RandomBytes {
public:
    explicit RandomBytes(quint64 seed, unsigned alphabet = 256) : m_state(seed | 1), m_alphabet(alphabet) {}
    void fill(char* data, qsizetype size)
    {
        for (qsizetype i = 0; i < size; ++i) {
            m_state ^= m_state << 13;
            m_state ^= m_state >> 7;
            m_state ^= m_state << 17;
            data[i] = char((m_state >> 24) % m_alphabet);
        }
    }

private:
    quint64 m_state;
    unsigned m_alphabet;
};

} // namespace kavra::bench
