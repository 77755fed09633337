import QtQuick
import Kavra.Tv

// Teaching Kavra a controller it knows no layout for: one part at a time,
// the user presses it on the new controller. A (or Enter) on another
// controller skips a part that can be skipped, B (or Escape) goes back.
Rectangle {
    id: mapping
    objectName: "controllerMappingItem"
    color: "#e0101418"

    readonly property var labels: ({
        "dpup": "D-pad up", "dpdown": "D-pad down", "dpleft": "D-pad left", "dpright": "D-pad right",
        "a": "A (bottom button)", "b": "B (right button)", "x": "X (left button)", "y": "Y (top button)",
        "leftshoulder": "Left shoulder button", "rightshoulder": "Right shoulder button",
        "lefttrigger": "Left trigger", "righttrigger": "Right trigger",
        "back": "Back / Select", "start": "Start", "guide": "Guide / Home",
        "leftx": "Left stick: push left", "lefty": "Left stick: push up", "leftstick": "Left stick: press it",
        "rightx": "Right stick: push left", "righty": "Right stick: push up", "rightstick": "Right stick: press it"
    })

    Column {
        anchors.centerIn: parent
        width: parent.width * 0.7
        spacing: Sizing.spacing

        Text {
            width: parent.width
            text: Mapper.joystickName
            color: "#a0ffffff"
            font.pixelSize: Sizing.text
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
        Text {
            objectName: "mappingElement"
            width: parent.width
            text: mapping.labels[Mapper.element] || Mapper.element
            color: "white"
            font.pixelSize: Sizing.titleText
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Rectangle {
            width: parent.width
            height: Sizing.px(12)
            radius: height / 2
            color: "#30ffffff"
            Rectangle {
                width: parent.width * Mapper.step / Mapper.count
                height: parent.height
                radius: height / 2
                color: "#f0c040"
            }
        }
        Text {
            width: parent.width
            text: (Mapper.step + 1) + " / " + Mapper.count + (Mapper.required ? "" : "   (A: skip)") + "   (B: back)"
            color: "#a0ffffff"
            font.pixelSize: Sizing.smallText
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
