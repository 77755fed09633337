#pragma once

#include "localisation/ControlTextEntry.h"
#include "localisation/Message.h"
#include "localisation/MessageRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

class Prompter;

// The language texts: control captions and tooltips, numbered messages and
// numbered run-time texts, loaded once from the language folder.
class clsLocaliser {
public:
    static constexpr auto ControlTextFile = "Core.lrc";
    static constexpr auto MessageFile = "Messages.lrc";
    static constexpr auto RuntimeTextFile = "Secondary.LRC";
    static constexpr auto ApplicationTitle = "Kavra";
    static constexpr auto ControlTextError = "An unexpected error occurred loading the control text.";
    static constexpr auto OutOfDateMessage = "You are running with an out-of-date/incomplete message resource file.";

    explicit clsLocaliser(Prompter& prompter, QString languageFolder = QString());

    void SetLanguageFolder(const QString& folder) { m_languageFolder = folder; }
    const QString& LanguageFolder() const { return m_languageFolder; }

    bool LoadControlText();
    // Empty file name: the language folder's message file.
    bool LoadMessagesFromResource(const QString& pstrFileName = QString());
    bool LoadPreceduralTextFromResource();

    // Empty when the number is beyond the loaded texts.
    QString RuntimeTextItem(qint32 index) const;
    // Shows the message and returns the pressed button; 0 when the message
    // file lacks it. A `detail` is shown below the text, after an empty line.
    int DisplayMessage(Message message, const QString& pstrReplacementString, int pintOptions,
                       const QString& detail = QString());

    // The first entry for that window, control and index, or null.
    const ControlTextEntry* FindControlText(const QString& formName, const QString& controlName,
                                            int index) const;

    const QList<ControlTextEntry>& ControlTexts() const { return m_controlTexts; }
    const QList<MessageRecord>& Messages() const { return m_messages; }
    qsizetype RuntimeTextCount() const { return m_runtimeTexts.size(); }

    // Replaces every "[#!...!#]" marker by `replacement`.
    static QString ReplaceMarkers(const QString& text, const QString& replacement);

private:
    QString LanguageFile(const char* name) const;
    void ReportControlTextError();

    Prompter& m_prompter;
    QString m_languageFolder;
    QList<ControlTextEntry> m_controlTexts{ControlTextEntry{}};
    QList<MessageRecord> m_messages;
    QStringList m_runtimeTexts{QString()};
};

} // namespace kavra
