import QtQuick
import Kavra.Tv

// One item of the grid: its picture, decoded at the size shown, or its title
// on a tile coloured after the title while there is no picture.
Item {
    id: tile
    objectName: "tile"

    required property int index
    required property string title
    required property string picture

    readonly property bool current: GridView.isCurrentItem
    readonly property real gap: Sizing.spacing / 2

    width: GridView.view.cellWidth
    height: GridView.view.cellHeight
    z: current ? 1 : 0

    function colourOf(text) {
        var hash = 0
        for (var i = 0; i < text.length; ++i)
            hash = (hash * 31 + text.charCodeAt(i)) % 360
        return Qt.hsla(hash / 360, 0.45, 0.32, 1)
    }

    // Sizes bound to the tile's own, not anchors: they hold from the moment
    // the tile is made, so the picture is asked for once, at the size shown.
    Rectangle {
        id: card
        x: tile.gap
        y: tile.gap
        width: tile.width - 2 * tile.gap
        height: tile.height - 2 * tile.gap
        radius: Sizing.px(10)
        color: art.status === Image.Ready ? "#20ffffff" : tile.colourOf(tile.title)
        scale: tile.current ? 1.08 : 1
        Behavior on scale { NumberAnimation { duration: 80 } }
        border.width: tile.current ? Sizing.px(5) : 0
        border.color: "#f0c040"

        Text {
            anchors.fill: parent
            anchors.margins: Sizing.px(14)
            visible: art.status !== Image.Ready
            text: tile.title
            color: "white"
            font.pixelSize: Sizing.text
            font.bold: true
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        Image {
            id: art
            objectName: "picture"
            x: Sizing.px(6)
            y: x
            width: card.width - 2 * x
            height: card.height - 2 * y
            source: tile.picture ? Pictures.url(tile.picture) : ""
            sourceSize: Qt.size(width, height)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
        }
    }
}
