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
            // A message takes the keys until it is answered: Left and Right
            // choose a button, A presses it, B presses the last.
            if (message.visible) {
                Idle.poke()
                if (action === NavigationAction.Left)
                    message.current = Math.max(0, message.current - 1)
                else if (action === NavigationAction.Right)
                    message.current = Math.min(message.buttons.length - 1, message.current + 1)
                else if (!repeated && action === NavigationAction.Accept)
                    Catalogue.answerMessage(message.current)
                else if (!repeated && action === NavigationAction.Back)
                    Catalogue.answerMessage(message.buttons.length - 1)
                return
            }
            // The question over a game takes A and B, and nothing else moves.
            if (Catalogue.endGameAsked) {
                Idle.poke()
                if (!repeated && action === NavigationAction.Accept)
                    Catalogue.answerEndGame(true)
                else if (!repeated && action === NavigationAction.Back)
                    Catalogue.answerEndGame(false)
                return
            }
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

    // "End the game?" over everything, the screen saver too: Kavra's own,
    // so that no theme can leave a game that cannot be ended.
    Rectangle {
        id: endGame
        objectName: "endGameQuestion"
        anchors.fill: parent
        visible: Catalogue.endGameAsked
        color: "#e0000000"
        onVisibleChanged: if (visible) Idle.wake()

        // A mouse on the TV answers too; a click beside the buttons does nothing.
        MouseArea {
            anchors.fill: parent
            enabled: endGame.visible
            acceptedButtons: Qt.AllButtons
        }

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Sizing.margin, Sizing.px(900))
            spacing: Sizing.px(48)
            Text {
                objectName: "endGameTitle"
                width: parent.width
                text: Catalogue.texts.endGame || ""
                color: "white"
                font.pixelSize: Sizing.titleText
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Sizing.px(64)
                Repeater {
                    model: [
                        { name: "endGameYes", button: "A", colour: "#3a9b48", label: Catalogue.texts.yes || "", end: true },
                        { name: "endGameNo", button: "B", colour: "#c8453a", label: Catalogue.texts.no || "", end: false }
                    ]
                    delegate: Rectangle {
                        required property var modelData
                        objectName: modelData.name
                        width: answerRow.implicitWidth + 2 * Sizing.px(32)
                        height: Sizing.px(96)
                        radius: height / 2
                        color: answerMouse.containsMouse ? "#404854" : "#2a3038"
                        border.color: "#8090a0"
                        border.width: Sizing.px(2)
                        Row {
                            id: answerRow
                            anchors.centerIn: parent
                            spacing: Sizing.px(20)
                            Rectangle {
                                width: Sizing.px(60)
                                height: width
                                radius: width / 2
                                color: modelData.colour
                                anchors.verticalCenter: parent.verticalCenter
                                Text {
                                    anchors.centerIn: parent
                                    text: modelData.button
                                    color: "white"
                                    font.pixelSize: Sizing.textPx(34)
                                    font.bold: true
                                }
                            }
                            Text {
                                text: modelData.label
                                color: "white"
                                font.pixelSize: Sizing.text
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        MouseArea {
                            id: answerMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: Catalogue.answerEndGame(modelData.end)
                        }
                    }
                }
            }
        }
    }

    // Kavra's messages (a game that cannot start, a file not saved) over
    // everything, as "End the game?" is: no theme can hide one.
    Rectangle {
        id: message
        objectName: "couchMessage"
        readonly property var buttons: Catalogue.message.buttons || []
        property int current: 0
        anchors.fill: parent
        visible: buttons.length > 0
        color: "#e0000000"
        onVisibleChanged: if (visible) Idle.wake()
        Connections {
            target: Catalogue
            function onMessageChanged() { message.current = Catalogue.message.defaultButton || 0 }
        }

        MouseArea {
            anchors.fill: parent
            enabled: message.visible
            acceptedButtons: Qt.AllButtons
        }

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Sizing.margin, Sizing.px(1200))
            spacing: Sizing.px(40)
            Text {
                objectName: "couchMessageTitle"
                width: parent.width
                text: Catalogue.message.title || ""
                color: "white"
                font.pixelSize: Sizing.titleText
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "couchMessageText"
                width: parent.width
                text: Catalogue.message.text || ""
                color: "white"
                font.pixelSize: Sizing.text
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 12
                elide: Text.ElideRight
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Sizing.px(40)
                Repeater {
                    model: message.buttons
                    delegate: Rectangle {
                        required property string modelData
                        required property int index
                        readonly property bool chosen: index === message.current
                        objectName: "couchMessageButton" + index
                        width: Math.max(Sizing.px(220), buttonText.implicitWidth + 2 * Sizing.px(40))
                        height: Sizing.px(96)
                        radius: height / 2
                        color: chosen ? "#404854" : "#2a3038"
                        border.color: chosen ? "#f0c040" : "#8090a0"
                        border.width: chosen ? Sizing.px(5) : Sizing.px(2)
                        Text {
                            id: buttonText
                            anchors.centerIn: parent
                            text: modelData
                            color: chosen ? "#f0c040" : "white"
                            font.pixelSize: Sizing.text
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: Catalogue.answerMessage(index)
                        }
                    }
                }
            }
        }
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
