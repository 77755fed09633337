#include "input/ControllerMappingProcedure.h"

#include <cstdlib>

namespace kavra {

namespace {

constexpr int AxisMin = -32768;
constexpr int AxisMax = 32767;

} // namespace

const QList<ControllerMappingProcedure::Element>& ControllerMappingProcedure::Elements()
{
    using K = ElementKind;
    static const QList<Element> elements{
        {"dpup", K::Button, true},
        {"dpdown", K::Button, true},
        {"dpleft", K::Button, true},
        {"dpright", K::Button, true},
        {"a", K::Button, true},
        {"b", K::Button, true},
        {"x", K::Button, false},
        {"y", K::Button, false},
        {"leftshoulder", K::Button, false},
        {"rightshoulder", K::Button, false},
        {"lefttrigger", K::Trigger, false},
        {"righttrigger", K::Trigger, false},
        {"back", K::Button, false},
        {"start", K::Button, false},
        {"guide", K::Button, false},
        {"leftx", K::Stick, false},
        {"lefty", K::Stick, false},
        {"leftstick", K::Button, false},
        {"rightx", K::Stick, false},
        {"righty", K::Stick, false},
        {"rightstick", K::Button, false},
    };
    return elements;
}

ControllerMappingProcedure::ControllerMappingProcedure(QList<int> axisRest) : m_axisRest(std::move(axisRest)) {}

const ControllerMappingProcedure::Element* ControllerMappingProcedure::element() const
{
    return isFinished() ? nullptr : &Elements()[m_step];
}

QString ControllerMappingProcedure::elementName() const
{
    const Element* current = element();
    return current ? QString::fromLatin1(current->name) : QString();
}

QString ControllerMappingProcedure::Key(const JoystickInput& input)
{
    static const char kinds[] = {'b', 'h', 'a'};
    return QLatin1Char(kinds[input.kind]) + QString::number(input.index);
}

void ControllerMappingProcedure::updateActive(const JoystickInput& input)
{
    bool away = false;
    switch (input.kind) {
    case JoystickInput::Button:
    case JoystickInput::Hat:
        away = input.value != 0;
        break;
    case JoystickInput::Axis:
        away = std::abs(input.value - rest(input.index)) > RestMark;
        break;
    }
    const QString key = Key(input);
    if (away) {
        m_active.insert(key);
    } else {
        m_active.remove(key);
        m_spent.remove(key);
    }
}

QString ControllerMappingProcedure::bindingFor(const JoystickInput& input) const
{
    const ElementKind kind = element()->kind;
    const QString index = QString::number(input.index);
    switch (input.kind) {
    case JoystickInput::Button:
        return kind != ElementKind::Stick && input.value ? QLatin1Char('b') + index : QString();
    case JoystickInput::Hat:
        if (kind != ElementKind::Button)
            return {};
        // One direction only: a diagonal answers nothing.
        switch (input.value) {
        case 1:
        case 2:
        case 4:
        case 8:
            return QLatin1Char('h') + index + QLatin1Char('.') + QString::number(input.value);
        default:
            return {};
        }
    case JoystickInput::Axis:
        break;
    }
    const int restValue = rest(input.index);
    if (std::abs(input.value - restValue) <= MoveMark)
        return {};
    const QString axis = QLatin1Char('a') + index;
    // An axis resting at one end is a trigger: its whole range is one press.
    if (restValue - AxisMin < RestMark)
        return kind == ElementKind::Stick ? QString() : axis;
    if (AxisMax - restValue < RestMark)
        return kind == ElementKind::Stick ? QString() : axis + QLatin1Char('~');
    if (kind == ElementKind::Stick)
        // Asked for by its left or up direction, which SDL takes as negative.
        return input.value < restValue ? axis : axis + QLatin1Char('~');
    return (input.value < restValue ? QLatin1Char('-') : QLatin1Char('+')) + axis;
}

ControllerMappingProcedure::Outcome ControllerMappingProcedure::feed(const JoystickInput& input)
{
    const QString key = Key(input);
    QSet<QString> others = m_active;
    others.remove(key);
    updateActive(input);
    if (isFinished() || !others.isEmpty() || m_spent.contains(key))
        return Outcome::Ignored;
    const QString binding = bindingFor(input);
    if (binding.isEmpty())
        return Outcome::Ignored;
    for (auto it = m_bindings.cbegin(); it != m_bindings.cend(); ++it)
        if (it.value() == binding)
            return Outcome::Ignored;
    m_bindings.insert(elementName(), binding);
    m_spent.insert(key);
    ++m_step;
    return isFinished() ? Outcome::Finished : Outcome::Taken;
}

bool ControllerMappingProcedure::skip()
{
    const Element* current = element();
    if (!current || current->required)
        return false;
    ++m_step;
    return true;
}

void ControllerMappingProcedure::back()
{
    if (m_step == 0)
        return;
    --m_step;
    m_bindings.remove(elementName());
}

QString ControllerMappingProcedure::GuidWithoutNameChecksum(const QString& guid)
{
    if (guid.size() != 32)
        return guid;
    QString cleared = guid;
    cleared.replace(4, 4, QStringLiteral("0000"));
    return cleared;
}

QString ControllerMappingProcedure::mappingLine(const QString& guid, const QString& name,
                                                const QString& platform) const
{
    // A comma would end the name's field.
    QString line = GuidWithoutNameChecksum(guid) + QLatin1Char(',') + QString(name).replace(QLatin1Char(','), QLatin1Char(' ')).simplified()
                   + QLatin1Char(',');
    for (const Element& part : Elements()) {
        const QString partName = QString::fromLatin1(part.name);
        if (m_bindings.contains(partName))
            line += partName + QLatin1Char(':') + m_bindings.value(partName) + QLatin1Char(',');
    }
    return line + QStringLiteral("platform:") + platform + QLatin1Char(',');
}

} // namespace kavra
