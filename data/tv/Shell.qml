import QtQuick
import Kavra.Tv

// The couch mode's frame: the screen in front, which gets every action the
// frame is given. A theme may replace this file, or any other here, with its
// own of the same name in the "tv" folder of Kavra's application folder.
FocusScope {
    id: shell

    property var model: null

    signal activated(int row)

    // True when the screen in front did something with the action; Back
    // that no screen takes leaves the couch mode.
    function handleAction(action, repeated) {
        return screen.item ? screen.item.handleAction(action, repeated) : false
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#1c2430" }
            GradientStop { position: 1; color: "#0b0e13" }
        }
    }

    ThemedLoader {
        id: screen
        objectName: "screen"
        name: "GridScreen"
        anchors.fill: parent
        focus: true
        onLoaded: item.model = Qt.binding(function() { return shell.model })
    }

    Connections {
        target: screen.item
        ignoreUnknownSignals: true
        function onActivated(row) { shell.activated(row) }
    }
}
