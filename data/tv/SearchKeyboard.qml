import QtQuick
import Kavra.Tv

// A search of the titles with an on-screen keyboard: the arrows choose a
// key, A types it (space, delete and done among them), B closes; the
// shoulder buttons delete and type a space. The games behind narrow as the
// search is typed. A real keyboard types into the line as it is, and what
// is typed so moves the choice to done, so that Enter ends the search.
Item {
    id: board

    signal closed()

    readonly property var texts: Catalogue.texts
    function t(name) { return texts[name] || "" }
    readonly property int columns: 10
    // Ten to a line; the last three are space, delete and done.
    readonly property var keys: "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ".split("").concat(["space", "delete", "done"])
    property int current: 10

    function handleAction(action, repeated) {
        switch (action) {
        case NavigationAction.Up:
            if (current >= columns)
                current -= columns
            return true
        case NavigationAction.Down:
            current = Math.min(keys.length - 1, current + columns)
            return true
        case NavigationAction.Left:
            if (current % columns > 0)
                current -= 1
            return true
        case NavigationAction.Right:
            if (current % columns < columns - 1 && current + 1 < keys.length)
                current += 1
            return true
        case NavigationAction.Accept:
            press(keys[current])
            return true
        case NavigationAction.PageUp:
        case NavigationAction.LetterPrevious:
            press("delete")
            return true
        case NavigationAction.PageDown:
        case NavigationAction.LetterNext:
            press("space")
            return true
        case NavigationAction.Back:
        case NavigationAction.Menu:
            if (!repeated)
                board.closed()
            return true
        }
        return true
    }

    function press(key) {
        if (key === "done")
            board.closed()
        else if (key === "delete")
            Games.search = Games.search.slice(0, -1)
        else if (key === "space")
            Games.search = Games.search + " "
        else
            Games.search = Games.search + key.toLowerCase()
    }

    function symbolOf(key) {
        switch (key) {
        case "space": return "\u2423"
        case "delete": return "\u232b"
        case "done": return "\u2713"
        }
        return key
    }

    Component.onCompleted: field.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
    }

    Rectangle {
        id: sheet
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        height: column.implicitHeight + 2 * Sizing.margin * 0.6
        color: "#1a212b"

        Column {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            y: Sizing.margin * 0.6
            spacing: Sizing.spacing

            // The search as typed; it takes a real keyboard's keys.
            Rectangle {
                width: keyGrid.width
                height: Sizing.px(84)
                radius: Sizing.px(10)
                color: "#0e1218"
                border.width: Sizing.px(2)
                border.color: "#60ffffff"
                Text {
                    anchors {
                        left: parent.left
                        leftMargin: Sizing.px(22)
                        verticalCenter: parent.verticalCenter
                    }
                    text: "\u2315  " + board.t("search")
                    visible: field.text.length === 0
                    color: "#70ffffff"
                    font.pixelSize: Sizing.text
                }
                TextInput {
                    id: field
                    objectName: "searchField"
                    anchors {
                        left: parent.left
                        right: parent.right
                        leftMargin: Sizing.px(22)
                        rightMargin: Sizing.px(22)
                        verticalCenter: parent.verticalCenter
                    }
                    text: Games.search
                    color: "white"
                    font.pixelSize: Sizing.text
                    cursorVisible: true
                    clip: true
                    onTextEdited: {
                        Games.search = text
                        board.current = board.keys.indexOf("done")
                    }
                    // The arrows and Enter work the keys on the screen, as the pad does.
                    Keys.onPressed: function(event) {
                        switch (event.key) {
                        case Qt.Key_Escape: board.closed(); break
                        case Qt.Key_Return:
                        case Qt.Key_Enter: board.handleAction(NavigationAction.Accept, event.isAutoRepeat); break
                        case Qt.Key_Up: board.handleAction(NavigationAction.Up, false); break
                        case Qt.Key_Down: board.handleAction(NavigationAction.Down, false); break
                        case Qt.Key_Left: board.handleAction(NavigationAction.Left, false); break
                        case Qt.Key_Right: board.handleAction(NavigationAction.Right, false); break
                        default: return
                        }
                        event.accepted = true
                    }
                }
            }

            Grid {
                id: keyGrid
                objectName: "keyGrid"
                columns: board.columns
                spacing: Sizing.px(8)
                Repeater {
                    // The keys, a fixed few.
                    model: board.keys
                    Rectangle {
                        objectName: "key"
                        required property int index
                        required property string modelData
                        readonly property bool current: index === board.current
                        width: Sizing.px(96)
                        height: Sizing.px(84)
                        radius: Sizing.px(10)
                        color: current ? "#f0c040" : "#2c3644"
                        Text {
                            anchors.centerIn: parent
                            text: board.symbolOf(modelData)
                            color: current ? "#101418" : "white"
                            font.pixelSize: Sizing.titleText
                            font.bold: true
                        }
                    }
                }
            }

            // What the three last keys and the buttons do.
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: ["\u2423 " + board.t("space"), "\u232b " + board.t("delete"), "\u2713 " + board.t("done"),
                       "B " + board.t("close")].join("     ")
                color: "#b0ffffff"
                font.pixelSize: Sizing.smallText
            }
        }
    }
}
