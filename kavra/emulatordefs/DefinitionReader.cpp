#include "emulatordefs/DefinitionReader.h"

#include "text/AnsiText.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <limits>

namespace kavra {

namespace {

// Damage found while reading: the line and why.
struct Damage {
    qint64 line;
    QString reason;
};

struct Entry {
    QString key;
    QString value;
    qint64 line = 0;
};

struct Section {
    QString kind;
    QString argument;
    qint64 line = 0;
    QList<Entry> entries;

    // The one value of `key`; none when absent, damage when repeated.
    const Entry* One(const char* key) const
    {
        const Entry* found = nullptr;
        for (const Entry& entry : entries) {
            if (entry.key != QLatin1String(key))
                continue;
            if (found)
                throw Damage{entry.line, QStringLiteral("\"%1\" is given twice").arg(entry.key)};
            found = &entry;
        }
        return found;
    }
    const Entry& Required(const char* key) const
    {
        const Entry* entry = One(key);
        if (!entry)
            throw Damage{line, QStringLiteral("[%1] needs \"%2\"").arg(kind, QLatin1String(key))};
        return *entry;
    }
    QString Text(const char* key) const
    {
        const Entry* entry = One(key);
        return entry ? entry->value : QString();
    }
    QList<const Entry*> All(const char* key) const
    {
        QList<const Entry*> found;
        for (const Entry& entry : entries) {
            if (entry.key == QLatin1String(key))
                found.append(&entry);
        }
        return found;
    }
    QStringList Values(const char* key) const
    {
        QStringList values;
        for (const Entry* entry : All(key))
            values.append(entry->value);
        return values;
    }
};

const QStringList kLaunchKeys{QStringLiteral("single-image"), QStringLiteral("full-path"), QStringLiteral("zip"),
                              QStringLiteral("parameters"), QStringLiteral("prefix"), QStringLiteral("prefix-name")};

QStringList KeysOf(const QString& kind)
{
    if (kind == QLatin1String("emulator"))
        return {QStringLiteral("name"), QStringLiteral("package"), QStringLiteral("configuration-file"),
                QStringLiteral("version-arguments"), QStringLiteral("version-pattern")};
    if (kind == QLatin1String("find"))
        return {QStringLiteral("program"), QStringLiteral("path"), QStringLiteral("flatpak"),
                QStringLiteral("appimage"), QStringLiteral("core-folder")};
    if (kind == QLatin1String("launch"))
        return kLaunchKeys;
    if (kind == QLatin1String("system"))
        return QStringList{QStringLiteral("name"), QStringLiteral("extensions")} + kLaunchKeys;
    if (kind == QLatin1String("core"))
        return {QStringLiteral("name"), QStringLiteral("file"), QStringLiteral("systems"), QStringLiteral("package")};
    if (kind == QLatin1String("parameter"))
        return {QStringLiteral("type"),       QStringLiteral("text"),      QStringLiteral("on"),
                QStringLiteral("group"),      QStringLiteral("key-length"), QStringLiteral("minimum"),
                QStringLiteral("maximum"),    QStringLiteral("default"),   QStringLiteral("step"),
                QStringLiteral("page-step"),  QStringLiteral("decimal"),   QStringLiteral("option"),
                QStringLiteral("versions"),   QStringLiteral("systems")};
    return {};
}

bool TakesArgument(const QString& kind)
{
    return kind == QLatin1String("system") || kind == QLatin1String("core") || kind == QLatin1String("parameter");
}

std::optional<bool> Flag(const Entry* entry)
{
    if (!entry)
        return std::nullopt;
    if (entry->value == QLatin1String("yes"))
        return true;
    if (entry->value == QLatin1String("no"))
        return false;
    throw Damage{entry->line, QStringLiteral("\"%1\" must be yes or no").arg(entry->key)};
}

double Number(const Entry& entry, double minimum = std::numeric_limits<double>::lowest(),
              double maximum = std::numeric_limits<double>::max())
{
    bool ok = false;
    const double value = entry.value.toDouble(&ok);
    if (!ok)
        throw Damage{entry.line, QStringLiteral("\"%1\" must be a number, not \"%2\"").arg(entry.key, entry.value)};
    if (value < minimum || value > maximum)
        throw Damage{entry.line, QStringLiteral("\"%1\" is out of range").arg(entry.key)};
    return value;
}

int WholeNumber(const Entry& entry, int minimum, int maximum)
{
    const double value = Number(entry, minimum, maximum);
    if (value != int(value))
        throw Damage{entry.line, QStringLiteral("\"%1\" must be a whole number").arg(entry.key)};
    return int(value);
}

QStringList Words(const QString& text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

DefinitionLaunch LaunchOf(const Section& section)
{
    DefinitionLaunch launch;
    launch.singleImage = Flag(section.One("single-image"));
    launch.fullPath = Flag(section.One("full-path"));
    launch.processZips = Flag(section.One("zip"));
    if (const Entry* order = section.One("parameters")) {
        if (order->value != QLatin1String("before") && order->value != QLatin1String("after"))
            throw Damage{order->line, QStringLiteral("\"parameters\" must be before or after (the game file)")};
        launch.parametersBefore = order->value == QLatin1String("before");
    }
    if (const Entry* prefix = section.One("prefix"))
        launch.prefix = prefix->value;
    if (const Entry* name = section.One("prefix-name"))
        launch.prefixName = name->value;
    return launch;
}

void ReadRange(const Section& section, ParameterRecord& record)
{
    const bool decimal = Flag(section.One("decimal")).value_or(false);
    record.bytAdvancedKind = advancedkindRange;
    record.bytValueKind = decimal ? valuekindFloatingPoint : valuekindInteger;
    record.sngMinimum = float(Number(section.Required("minimum")));
    record.sngMaximum = float(Number(section.Required("maximum")));
    const Entry& defaultValue = section.Required("default");
    record.sngDefault = float(Number(defaultValue));
    const Entry* step = section.One("step");
    record.sngSmallIncrement = step ? float(Number(*step, 0)) : 1.0f;
    const Entry* page = section.One("page-step");
    record.sngLargeIncrement = page ? float(Number(*page, 0)) : record.sngSmallIncrement;
    if (record.sngMinimum > record.sngMaximum)
        throw Damage{section.line, QStringLiteral("the minimum is above the maximum")};
    if (record.sngDefault < record.sngMinimum || record.sngDefault > record.sngMaximum)
        throw Damage{defaultValue.line, QStringLiteral("the default lies outside the range")};
    if (record.sngSmallIncrement <= 0)
        throw Damage{step->line, QStringLiteral("the step must be above 0")};
    if (!decimal) {
        for (const float value : {record.sngMinimum, record.sngMaximum, record.sngDefault}) {
            if (value != float(int(value)))
                throw Damage{section.line, QStringLiteral("a range without \"decimal = yes\" takes whole numbers")};
        }
    }
}

void ReadChoice(const Section& section, ParameterRecord& record)
{
    record.bytAdvancedKind = advancedkindDistinctSet;
    record.Options.clear();
    for (const Entry* entry : section.All("option")) {
        const qsizetype bar = entry->value.indexOf(u'|');
        if (bar < 0)
            throw Damage{entry->line, QStringLiteral("an option is \"Description | value\"")};
        ParameterOption option;
        option.strDescription = entry->value.left(bar).trimmed();
        option.strValue = entry->value.mid(bar + 1).trimmed();
        if (option.strDescription.isEmpty())
            throw Damage{entry->line, QStringLiteral("the option has no description")};
        // A distinct set counts as given by its first value.
        if (record.Options.isEmpty() && option.strValue.isEmpty())
            throw Damage{entry->line, QStringLiteral("the first option needs a value")};
        record.Options.append(option);
    }
    if (record.Options.isEmpty())
        throw Damage{section.line, QStringLiteral("a choice needs at least one \"option\"")};
    if (const Entry* chosen = section.One("default")) {
        int index = -1;
        for (int i = 0; i < record.Options.size() && index < 0; ++i) {
            if (record.Options[i].strDescription == chosen->value)
                index = i;
        }
        if (index < 0)
            throw Damage{chosen->line, QStringLiteral("\"%1\" is none of the options").arg(chosen->value)};
        record.SetDefaultOption(index);
    }
}

DefinitionParameter ParameterOf(const Section& section)
{
    DefinitionParameter parameter;
    ParameterRecord& record = parameter.record;
    record.strDescription = section.argument;
    const Entry& type = section.Required("type");
    const QString kind = type.value;
    const bool entry = kind.startsWith(QLatin1String("entry"));
    const bool range = kind == QLatin1String("range") || kind == QLatin1String("entry-range");
    const bool choice = kind == QLatin1String("choice") || kind == QLatin1String("entry-choice");
    if (kind == QLatin1String("switch"))
        record.bytType = ptSwitch;
    else if (kind == QLatin1String("entry"))
        record.bytType = ptConfigEntry;
    else if (range || choice)
        record.bytType = entry ? ptAdvancedConfigEntry : ptAdvancedSwitch;
    else
        throw Damage{type.line, QStringLiteral("unknown parameter type \"%1\" (switch, range, choice, entry, "
                                               "entry-range or entry-choice)")
                                    .arg(kind)};

    const QString text = section.Text("text");
    if (!choice && text.isEmpty())
        throw Damage{section.line, QStringLiteral("[parameter] of type %1 needs \"text\"").arg(kind)};
    if (range)
        record.strRangeParameter = text;
    else
        record.strParameter = text;
    if (range)
        ReadRange(section, record);
    else if (choice)
        ReadChoice(section, record);
    else if (section.One("default") || section.One("option"))
        throw Damage{section.line, QStringLiteral("only ranges and choices have a default or options")};

    record.booDefault = Flag(section.One("on")).value_or(false);
    if (const Entry* group = section.One("group"))
        record.intGroup = qint16(WholeNumber(*group, 0, 32767));
    if (const Entry* length = section.One("key-length")) {
        if (!entry)
            throw Damage{length->line, QStringLiteral("only configuration entries have a key length")};
        record.intINIEntryLength = qint16(WholeNumber(*length, 0, 32767));
        // A chosen entry is matched by its option's own key length.
        if (choice) {
            for (ParameterOption& option : record.Options)
                option.intINIEntryLength = record.intINIEntryLength;
        }
    }
    if (const Entry* versions = section.One("versions")) {
        QString error;
        if (!VersionRange::Parse(versions->value, parameter.versions, error))
            throw Damage{versions->line, error};
    }
    parameter.systems = Words(section.Text("systems"));
    return parameter;
}

// The texts that go onto command lines may name only these places.
void CheckPlaceholders(const QString& text, qint64 line, bool hasCores)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(\{([^}]*)\})"));
    for (QRegularExpressionMatchIterator it = placeholder.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        const bool known = name == QLatin1String("system") || name == QLatin1String("roms")
                           || (name == QLatin1String("core") && hasCores);
        if (!known)
            throw Damage{line, QStringLiteral("unknown place {%1} (known: {system}, {roms}%2)")
                                   .arg(name, hasCores ? QStringLiteral(", {core}") : QString())};
    }
}

QList<Section> Sections(const QString& text)
{
    QList<Section> sections;
    const QStringList lines = text.split(u'\n');
    static const QRegularExpression header(QStringLiteral(R"(^\[\s*([a-z]+)(?:\s+(.*?))?\s*\]$)"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qint64 number = i + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const QRegularExpressionMatch match = header.match(line);
            if (!match.hasMatch())
                throw Damage{number, QStringLiteral("a section heading is \"[name]\" or \"[name title]\"")};
            Section section{match.captured(1), match.captured(2), number, {}};
            if (KeysOf(section.kind).isEmpty())
                throw Damage{number, QStringLiteral("unknown section [%1]").arg(section.kind)};
            if (TakesArgument(section.kind) == section.argument.isEmpty())
                throw Damage{number, TakesArgument(section.kind)
                                         ? QStringLiteral("[%1] needs a name after it").arg(section.kind)
                                         : QStringLiteral("[%1] takes no name").arg(section.kind)};
            for (const Section& earlier : std::as_const(sections)) {
                if (earlier.kind == section.kind && earlier.argument == section.argument)
                    throw Damage{number, QStringLiteral("[%1] is given twice").arg(line.mid(1, line.size() - 2))};
            }
            sections.append(section);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            throw Damage{number, QStringLiteral("expected \"key = value\"")};
        if (sections.isEmpty())
            throw Damage{number, QStringLiteral("\"key = value\" before the first section")};
        Entry entry{line.left(equals).trimmed(), line.mid(equals + 1).trimmed(), number};
        Section& section = sections.last();
        if (!KeysOf(section.kind).contains(entry.key))
            throw Damage{number, QStringLiteral("[%1] has no key \"%2\"").arg(section.kind, entry.key)};
        if (entry.value.isEmpty())
            throw Damage{number, QStringLiteral("\"%1\" has no value").arg(entry.key)};
        section.entries.append(entry);
    }
    return sections;
}

void ReadSections(const QList<Section>& sections, EmulatorDefinition& definition)
{
    const Section* emulator = nullptr;
    bool anyFind = false;
    for (const Section& section : sections) {
        if (section.kind == QLatin1String("emulator")) {
            emulator = &section;
            definition.name = section.Required("name").value;
            definition.package = section.Text("package");
            definition.configurationFile = section.Text("configuration-file");
            definition.versionArguments = Words(section.Text("version-arguments"));
            if (const Entry* pattern = section.One("version-pattern")) {
                const QRegularExpression expression(pattern->value);
                if (!expression.isValid() || expression.captureCount() < 1)
                    throw Damage{pattern->line, QStringLiteral("the version pattern is no regular expression "
                                                               "with a group for the version")};
                definition.versionPattern = pattern->value;
            }
            if (definition.versionArguments.isEmpty() != definition.versionPattern.isEmpty())
                throw Damage{section.line, QStringLiteral("\"version-arguments\" and \"version-pattern\" go together")};
        } else if (section.kind == QLatin1String("find")) {
            anyFind = true;
            definition.programs = section.Values("program");
            definition.paths = section.Values("path");
            definition.flatpaks = section.Values("flatpak");
            definition.appImages = section.Values("appimage");
            definition.coreFolders = section.Values("core-folder");
            for (const Entry* program : section.All("program")) {
                if (program->value.contains(u'/'))
                    throw Damage{program->line, QStringLiteral("a program name has no folder (use \"path\")")};
            }
        } else if (section.kind == QLatin1String("launch")) {
            definition.launch = LaunchOf(section);
        } else if (section.kind == QLatin1String("system")) {
            definition.systems.append({section.argument, section.Required("name").value,
                                       Words(section.Text("extensions").toLower()), LaunchOf(section)});
        } else if (section.kind == QLatin1String("core")) {
            definition.cores.append({section.argument, section.Required("name").value,
                                     section.Required("file").value, Words(section.Required("systems").value),
                                     section.Text("package")});
        } else {
            definition.parameters.append(ParameterOf(section));
        }
    }
    if (!emulator)
        throw Damage{0, QStringLiteral("there is no [emulator] section")};
    if (!anyFind || (definition.programs.isEmpty() && definition.paths.isEmpty() && definition.flatpaks.isEmpty()
                     && definition.appImages.isEmpty()))
        throw Damage{emulator->line, QStringLiteral("a [find] section must say where the program is looked for")};
    if (definition.systems.isEmpty())
        throw Damage{emulator->line, QStringLiteral("the emulator runs no [system]")};
    if (!definition.cores.isEmpty() && definition.coreFolders.isEmpty())
        throw Damage{emulator->line, QStringLiteral("cores need a \"core-folder\" in [find]")};
}

// Names of systems, launch texts and their places, checked once every section is read.
void CheckReferences(const QList<Section>& sections, const EmulatorDefinition& definition)
{
    const bool hasCores = !definition.cores.isEmpty();
    const auto checkSystems = [&](const Section& section) {
        const Entry* systems = section.One("systems");
        if (!systems)
            return;
        for (const QString& id : Words(systems->value)) {
            bool known = false;
            for (const DefinitionSystem& system : definition.systems)
                known = known || system.id == id;
            if (!known)
                throw Damage{systems->line, QStringLiteral("there is no [system %1]").arg(id)};
        }
    };
    for (const Section& section : sections) {
        checkSystems(section);
        for (const char* key : {"text", "prefix", "option"}) {
            for (const Entry* entry : section.All(key))
                CheckPlaceholders(entry->value, entry->line, hasCores);
        }
    }
}

} // namespace

ReadResult DefinitionReader::Read(const QByteArray& bytes, const QString& fileName, EmulatorDefinition& definition)
{
    definition = EmulatorDefinition{};
    definition.file = fileName;
    definition.id = QFileInfo(fileName).completeBaseName().toLower();
    try {
        const QList<Section> sections = Sections(DecodeAnsi(bytes).remove(u'\r'));
        ReadSections(sections, definition);
        CheckReferences(sections, definition);
    } catch (const Damage& damage) {
        definition = EmulatorDefinition{};
        return ReadError{ReadError::Kind::Damaged, fileName, damage.line, damage.reason};
    }
    return {};
}

} // namespace kavra
