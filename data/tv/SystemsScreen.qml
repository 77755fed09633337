import QtQuick
import Kavra.Tv

// The systems: one tile per emulator, the favourites first. Arrows move, A
// shows the system's games.
FocusScope {
    id: screen

    property var model: null
    readonly property alias currentIndex: grid.currentIndex

    signal activated(int row)

    function handleAction(action, repeated) {
        switch (action) {
        case NavigationAction.Up: grid.moveCurrentIndexUp(); return true
        case NavigationAction.Down: grid.moveCurrentIndexDown(); return true
        case NavigationAction.Left: grid.moveCurrentIndexLeft(); return true
        case NavigationAction.Right: grid.moveCurrentIndexRight(); return true
        case NavigationAction.Accept:
            if (grid.currentIndex >= 0 && !repeated)
                screen.activated(grid.currentIndex)
            return true
        }
        return false
    }

    function select(row) {
        if (grid.count > 0)
            grid.currentIndex = Math.max(0, Math.min(grid.count - 1, row))
    }

    Text {
        id: heading
        objectName: "heading"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            leftMargin: Sizing.margin
            rightMargin: Sizing.margin
            topMargin: Sizing.margin * 0.6
        }
        text: Catalogue.texts.systems
        color: "#a0ffffff"
        font.pixelSize: Sizing.text
        font.bold: true
    }

    GridView {
        id: grid
        objectName: "systemGrid"
        readonly property int columns: Math.max(1, Math.floor((screen.width - 2 * Sizing.margin) / cellWidth))
        anchors {
            top: heading.bottom
            bottom: parent.bottom
            horizontalCenter: parent.horizontalCenter
            topMargin: Sizing.spacing
            bottomMargin: Sizing.margin + Sizing.titleText * 1.6
        }
        width: columns * cellWidth
        model: screen.model
        cellWidth: Sizing.px(400) + Sizing.spacing
        cellHeight: Sizing.px(330) + Sizing.spacing
        delegate: Theme.component("SystemTile")
        reuseItems: true
        cacheBuffer: cellHeight
        clip: true
        keyNavigationEnabled: false
        highlightMoveDuration: 80
        highlightRangeMode: GridView.ApplyRange
        preferredHighlightBegin: cellHeight * 0.25
        preferredHighlightEnd: height - cellHeight * 0.25
        boundsBehavior: Flickable.StopAtBounds
    }

    Text {
        objectName: "currentTitle"
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            margins: Sizing.margin
        }
        text: grid.currentItem ? grid.currentItem.title : ""
        color: "white"
        font.pixelSize: Sizing.titleText
        font.bold: true
        elide: Text.ElideRight
    }
}
