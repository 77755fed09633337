#pragma once

#include "input/JoystickInput.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace kavra {

// Teaching SDL a joystick it knows no layout for: the user is asked for each
// part of a game controller in turn (the d-pad, A, B, ... the sticks) and
// presses or pushes it; the answers make an SDL mapping line for the
// joystick's GUID. An input is taken only when everything was at rest before,
// so a bouncing button or a stick coming back is not the answer to the next
// question, and an input given for one part is not taken for another.
// Everything but the d-pad, A and B can be skipped.
class ControllerMappingProcedure {
public:
    enum class ElementKind {
        Button, // a button, a hat direction or half an axis
        Stick,  // a whole stick axis, asked for by its left or up direction
        Trigger,
    };
    struct Element {
        const char* name; // SDL's name of the part ("dpup", "leftx")
        ElementKind kind;
        bool required;
    };
    // In the order they are asked for.
    static const QList<Element>& Elements();

    // `axisRest`: where each axis of the joystick rests (a trigger may rest
    // at -32768), read when the procedure starts.
    explicit ControllerMappingProcedure(QList<int> axisRest);

    enum class Outcome { Ignored, Taken, Finished };
    Outcome feed(const JoystickInput& input);
    // False for a part that cannot be skipped.
    bool skip();
    // Asks again for the part before, forgetting its answer.
    void back();

    bool isFinished() const { return m_step >= Elements().size(); }
    int step() const { return int(m_step); }
    // The part asked for now; empty when finished.
    QString elementName() const;
    const Element* element() const;
    // The answers so far ("a" -> "b0", "dpup" -> "h0.1", "leftx" -> "a0~").
    const QMap<QString, QString>& bindings() const { return m_bindings; }

    // The SDL mapping line: "GUID,Name,a:b0,...,platform:Linux,". A GUID
    // carrying the checksum of the joystick's name (bytes 2 and 3) has it
    // cleared: SDL 2.26 does not match such a line to a joystick without
    // vendor and product ids, and a line without it matches every joystick
    // of that GUID, as the lines of the community's database do.
    QString mappingLine(const QString& guid, const QString& name, const QString& platform) const;
    static QString GuidWithoutNameChecksum(const QString& guid);

private:
    static constexpr int MoveMark = 16384;
    static constexpr int RestMark = 8192;

    static QString Key(const JoystickInput& input);
    void updateActive(const JoystickInput& input);
    QString bindingFor(const JoystickInput& input) const;
    int rest(int axis) const { return axis < m_axisRest.size() ? m_axisRest[axis] : 0; }

    QList<int> m_axisRest;
    qsizetype m_step = 0;
    // Inputs away from rest now ("b3", "h0", "a2").
    QSet<QString> m_active;
    // Inputs that gave an answer and have not been back at rest since.
    QSet<QString> m_spent;
    QMap<QString, QString> m_bindings;
};

} // namespace kavra
