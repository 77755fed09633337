import QtQuick
import Kavra.Tv

// One game in the list view: its title, year, genre and how often it was played.
Item {
    id: row
    objectName: "gameRow"

    required property int index
    required property string title
    required property string year
    required property string genre
    required property int timesPlayed

    readonly property bool current: ListView.isCurrentItem
    readonly property real inner: width - 2 * Sizing.px(20)

    width: ListView.view.width
    height: ListView.view.rowHeight

    Rectangle {
        anchors.fill: parent
        anchors.margins: Sizing.px(3)
        radius: Sizing.px(8)
        color: row.current ? "#3a4656" : (row.index % 2 ? "#14ffffff" : "transparent")
        border.width: row.current ? Sizing.px(4) : 0
        border.color: "#f0c040"
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: Sizing.px(20)
        Text {
            objectName: "rowTitle"
            width: row.inner * 0.58
            text: row.title
            color: "white"
            font.pixelSize: Sizing.text
            font.bold: row.current
            elide: Text.ElideRight
        }
        Text {
            width: row.inner * 0.1
            text: row.year
            color: "#d0ffffff"
            font.pixelSize: Sizing.text
            elide: Text.ElideRight
        }
        Text {
            width: row.inner * 0.2
            text: row.genre
            color: "#d0ffffff"
            font.pixelSize: Sizing.text
            elide: Text.ElideRight
        }
        Text {
            objectName: "rowTimesPlayed"
            width: row.inner * 0.12
            text: row.timesPlayed > 0 ? String(row.timesPlayed) : ""
            color: "#f0c040"
            font.pixelSize: Sizing.text
            horizontalAlignment: Text.AlignRight
        }
    }
}
