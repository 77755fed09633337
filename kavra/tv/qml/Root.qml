import QtQuick
import Kavra.Tv

// Kavra's own frame around the theme: the theme's shell, the screen saver,
// the controller mapping and, over everything, what is wrong with the theme.
// It is no part of the theme, so that a broken theme never leaves the screen
// blank.
Rectangle {
    id: root
    color: "#101418"

    // The games shown: the catalogue's, or the program's list, filtered.
    readonly property var model: Games

    signal leaveRequested()
    signal activated(int row)

    // Sizes first, then the shell, made once the window has its size: no
    // picture is asked for at a size it is never shown at.
    property bool sized: false
    function follow() {
        Sizing.height = root.height
        if (root.height > 0)
            root.sized = true
    }
    onHeightChanged: follow()
    Component.onCompleted: follow()

    ThemedLoader {
        id: shell
        objectName: "shell"
        name: "Shell"
        anchors.fill: parent
        focus: true
        active: root.sized
        onLoaded: item.model = Qt.binding(function() { return root.model })
    }

    Connections {
        target: shell.item
        ignoreUnknownSignals: true
        function onActivated(row) { root.activated(row) }
    }

    ThemedLoader {
        objectName: "screenSaver"
        name: "ScreenSaver"
        anchors.fill: parent
        active: Idle.idle
        onLoaded: item.model = Qt.binding(function() { return root.model })
    }

    ThemedLoader {
        objectName: "controllerMapping"
        name: "ControllerMapping"
        anchors.fill: parent
        active: Mapper.active
    }

    // Every action goes to the shell, which hands it to the screen in front;
    // what the screens leave, Kavra does: Back leaves the couch mode.
    Connections {
        target: Navigation
        function onTriggered(action, repeated) {
            if (Idle.wake())
                return
            if (Mapper.active) {
                if (action === NavigationAction.Accept)
                    Mapper.skip()
                else if (action === NavigationAction.Back && !repeated)
                    Mapper.back()
                return
            }
            if (shell.item && shell.item.handleAction(action, repeated))
                return
            if (action === NavigationAction.Back && !repeated)
                root.leaveRequested()
        }
        function onActivity() { Idle.poke() }
    }

    Rectangle {
        objectName: "themeProblems"
        visible: Theme.problems.length > 0
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            margins: Sizing.px(24)
        }
        height: problemColumn.implicitHeight + 2 * Sizing.px(16)
        radius: Sizing.px(10)
        color: "#e8501818"

        Column {
            id: problemColumn
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                margins: Sizing.px(16)
            }
            spacing: Sizing.px(8)
            Text {
                width: parent.width
                text: Theme.problemHeading
                color: "white"
                font.pixelSize: Sizing.smallText
                font.bold: true
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "themeProblemText"
                width: parent.width
                text: Theme.problems.join("\n")
                color: "white"
                font.pixelSize: Sizing.textPx(20)
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 8
                elide: Text.ElideRight
            }
        }
    }
}
