#pragma once

#include <QString>

namespace kavra {

// How a child program's run ended. Kept apart: the program did not start at
// all (with the reason), it ended by itself (with its exit code), a signal
// ended it (with the signal's number), or the waiting program stopped it
// (with the reason, such as no output for a long time).
class [[nodiscard]] ShellResult {
public:
    enum class Outcome { NotStarted, Exited, Killed, Stopped };

    // Error numbers of a start that failed (the errno values of the same failures).
    enum StartError {
        NotFound = 2,      // empty command line, program or working folder missing
        CannotExecute = 8, // the system refused to run it
        AccessDenied = 13, // the program is not executable
    };

    static ShellResult notStarted(StartError error, QString text)
    {
        return {Outcome::NotStarted, error, std::move(text)};
    }
    static ShellResult exited(int code) { return {Outcome::Exited, code, {}}; }
    static ShellResult killed(int signal) { return {Outcome::Killed, signal, {}}; }
    static ShellResult stopped(QString reason) { return {Outcome::Stopped, 0, std::move(reason)}; }

    Outcome outcome() const { return m_outcome; }
    bool started() const { return m_outcome != Outcome::NotStarted; }
    // Ended by itself with exit code 0.
    bool succeeded() const { return m_outcome == Outcome::Exited && m_number == 0; }
    // The exit code of a program that ended by itself; -1 otherwise.
    int exitCode() const { return m_outcome == Outcome::Exited ? m_number : -1; }
    // The signal that ended the program; 0 otherwise.
    int signal() const { return m_outcome == Outcome::Killed ? m_number : 0; }
    // The StartError of a program that did not start; 0 otherwise.
    int startError() const { return m_outcome == Outcome::NotStarted ? m_number : 0; }
    // Why the program did not start, or why it was stopped; empty otherwise.
    const QString& errorText() const { return m_errorText; }

    // One line for people: "did not start: ...", "exited with code 2", "was
    // ended by signal 11", "was stopped: ...".
    QString describe() const;

    bool operator==(const ShellResult&) const = default;

private:
    ShellResult(Outcome outcome, int number, QString text)
        : m_outcome(outcome), m_number(number), m_errorText(std::move(text))
    {
    }

    Outcome m_outcome;
    int m_number;
    QString m_errorText;
};

} // namespace kavra
