#include "emulators/EmulatorNames.h"

#include "catalogue/Catalogue.h"

#include <QRegularExpression>

namespace kavra {

namespace {

bool IsSeparatorOrControl(QChar c)
{
    return c == u'|' || c == QChar(0x00AC) || c.category() == QChar::Other_Control
        || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
}

// `name` is never empty, so emulators without a name need not be looked at.
int EmulatorNamed(const Catalogue& catalogue, const QString& name, int self)
{
    for (EmulatorId id : catalogue.emulatorsWithFavourites()) {
        if (id.value != self && catalogue.emulator(id).strName.compare(name, Qt::CaseInsensitive) == 0)
            return id.value;
    }
    return -1;
}

} // namespace

QString EmulatorNames::Cleaned(const QString& typed)
{
    return typed.trimmed();
}

EmulatorNames::Check EmulatorNames::CheckName(const Catalogue& catalogue, const QString& typed, int self)
{
    Check check;
    check.name = Cleaned(typed);
    if (check.name.isEmpty()) {
        check.problem = Problem::Empty;
        return check;
    }
    for (QChar c : check.name) {
        if (IsSeparatorOrControl(c)) {
            check.problem = Problem::NotAllowedCharacter;
            check.character = c;
            return check;
        }
    }
    if (check.name.size() > MaximumLength) {
        check.problem = Problem::TooLong;
        return check;
    }
    check.otherEmulator = EmulatorNamed(catalogue, check.name, self);
    if (check.otherEmulator >= 0)
        check.problem = catalogue.emulator(EmulatorId(check.otherEmulator)).booFavouritesEmulator
                            ? Problem::Reserved
                            : Problem::Duplicate;
    return check;
}

QString EmulatorNames::CopyName(const Catalogue& catalogue, const QString& name)
{
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QStringLiteral(" (copy)") : QStringLiteral(" (copy %1)").arg(n);
        const QString candidate = Cleaned(name).left(MaximumLength - suffix.size()).trimmed() + suffix;
        if (EmulatorNamed(catalogue, candidate, -1) < 0)
            return candidate;
    }
}

QString EmulatorNames::FileNameOf(const QString& name)
{
    QString file;
    for (QChar c : name)
        file += (QStringLiteral("\\/:*?\"<>|").contains(c) || IsSeparatorOrControl(c)) ? QChar(u'_') : c;
    file = file.trimmed();
    while (file.endsWith(u'.') || file.endsWith(u' '))
        file.chop(1);
    file = file.left(MaximumLength);
    if (file.isEmpty())
        return QStringLiteral("_");
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (device.match(file).hasMatch())
        file += u'_';
    return file;
}

QString EmulatorNames::ProblemText(const Check& check)
{
    switch (check.problem) {
    case Problem::None:
        return QString();
    case Problem::Empty:
        return QStringLiteral("an emulator needs a name");
    case Problem::NotAllowedCharacter:
        return QStringLiteral("an emulator's name cannot hold line breaks, control characters, \"|\" or \"\u00AC\"");
    case Problem::TooLong:
        return QStringLiteral("an emulator's name can be at most %1 characters long").arg(MaximumLength);
    case Problem::Duplicate:
        return QStringLiteral("an emulator named \"%1\" is already in the catalogue").arg(check.name);
    case Problem::Reserved:
        return QStringLiteral("\"%1\" is the name of the favourites list, which no emulator can share; choose another "
                              "name")
            .arg(check.name);
    }
    return QString();
}

} // namespace kavra
