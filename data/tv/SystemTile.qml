import QtQuick
import Kavra.Tv

// One system: the emulator's picture, its name, its system and how many
// games it has; or the favourites, or every system's games ordered by when
// or how often they were played ("order").
Item {
    id: tile
    objectName: "systemTile"

    required property int index
    required property string title
    required property string picture
    required property string system
    required property int gameCount
    required property bool favourites
    required property string order
    // The tiles without a picture of their own.
    readonly property string symbol: favourites ? "\u2605" : order === "lastPlayed" ? "\u21bb"
                                     : order === "timesPlayed" ? "\u25b2" : ""

    readonly property bool current: GridView.isCurrentItem
    readonly property real gap: Sizing.spacing / 2

    width: GridView.view.cellWidth
    height: GridView.view.cellHeight
    z: current ? 1 : 0

    Rectangle {
        id: card
        x: tile.gap
        y: tile.gap
        width: tile.width - 2 * tile.gap
        height: tile.height - 2 * tile.gap
        radius: Sizing.px(12)
        color: tile.favourites ? "#3a3220" : tile.order.length > 0 ? "#1f3442" : "#26303c"
        scale: tile.current ? 1.06 : 1
        Behavior on scale { NumberAnimation { duration: 80 } }
        border.width: tile.current ? Sizing.px(5) : 0
        border.color: "#f0c040"

        Image {
            id: art
            objectName: "systemPicture"
            x: (card.width - width) / 2
            y: Sizing.px(20)
            width: Sizing.px(150)
            height: Sizing.px(150)
            source: tile.picture ? Pictures.url(tile.picture) : ""
            sourceSize: Qt.size(width, height)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        // Without a picture: the name's first letter.
        Text {
            anchors.centerIn: art
            visible: art.status !== Image.Ready
            text: tile.symbol.length > 0 ? tile.symbol : Models.letterOf(tile.title)
            color: tile.favourites ? "#f0c040" : tile.order.length > 0 ? "#7fc8f0" : "#80ffffff"
            font.pixelSize: Sizing.px(110)
            font.bold: true
        }

        Column {
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
                margins: Sizing.px(18)
            }
            spacing: Sizing.px(4)
            Text {
                width: parent.width
                text: tile.title
                color: "white"
                font.pixelSize: Sizing.text
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: tile.favourites ? "" : tile.system
                visible: text.length > 0
                color: "#b0ffffff"
                font.pixelSize: Sizing.smallText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
            Text {
                objectName: "gameCount"
                width: parent.width
                text: tile.gameCount === 0 ? Catalogue.texts.noGames
                      : tile.gameCount === 1 ? Catalogue.texts.oneGame : Catalogue.texts.games.arg(tile.gameCount)
                color: "#f0c040"
                font.pixelSize: Sizing.smallText
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
