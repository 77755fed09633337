import QtQuick
import Kavra.Tv

// A grid of the model's items (roles "title" and "picture"): arrows move,
// the shoulder buttons page, the triggers jump to the next or previous first
// letter, A chooses. The view makes tiles only for the rows on screen and a
// row beyond, however long the list.
FocusScope {
    id: screen

    property var model: null
    readonly property alias currentIndex: grid.currentIndex
    // Above the grid (the system's name), and in its place when it is empty.
    property string heading
    property string emptyText

    signal activated(int row)

    function handleAction(action, repeated) {
        switch (action) {
        case NavigationAction.Up: grid.moveCurrentIndexUp(); return true
        case NavigationAction.Down: grid.moveCurrentIndexDown(); return true
        case NavigationAction.Left: grid.moveCurrentIndexLeft(); return true
        case NavigationAction.Right: grid.moveCurrentIndexRight(); return true
        case NavigationAction.PageUp: moveBy(-grid.columns * grid.rowsShown); return true
        case NavigationAction.PageDown: moveBy(grid.columns * grid.rowsShown); return true
        case NavigationAction.LetterPrevious: jump(-1); return true
        case NavigationAction.LetterNext: jump(1); return true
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
        grid.positionViewAtIndex(grid.currentIndex, GridView.Contain)
    }

    function moveBy(rows) {
        if (grid.count > 0)
            grid.currentIndex = Math.max(0, Math.min(grid.count - 1, grid.currentIndex + rows))
    }

    function jump(direction) {
        if (grid.count === 0)
            return
        grid.currentIndex = Models.letterJump(screen.model, grid.currentIndex, "title", direction)
        letterBadge.text = Models.letterAt(screen.model, grid.currentIndex, "title")
        letterBadge.opacity = 1
        badgeTimer.restart()
    }

    Text {
        id: headingText
        objectName: "heading"
        visible: screen.heading.length > 0
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            leftMargin: Sizing.margin
            rightMargin: Sizing.margin
            topMargin: Sizing.margin * 0.6
        }
        text: screen.heading
        color: "#a0ffffff"
        font.pixelSize: Sizing.text
        font.bold: true
        elide: Text.ElideRight
    }

    Text {
        objectName: "emptyText"
        anchors.centerIn: parent
        visible: grid.count === 0 && screen.emptyText.length > 0
        text: screen.emptyText
        color: "#a0ffffff"
        font.pixelSize: Sizing.titleText
    }

    GridView {
        id: grid
        objectName: "grid"
        // As many whole columns as fit, the grid centred between the margins.
        readonly property int columns: Math.max(1, Math.floor((screen.width - 2 * Sizing.margin) / cellWidth))
        readonly property int rowsShown: Math.max(1, Math.floor(height / cellHeight))
        anchors {
            top: parent.top
            bottom: parent.bottom
            horizontalCenter: parent.horizontalCenter
            topMargin: headingText.visible ? headingText.y + headingText.height + Sizing.spacing : Sizing.margin
            bottomMargin: Sizing.margin + Sizing.titleText * 1.6
        }
        width: columns * cellWidth
        model: screen.model
        cellWidth: Sizing.tileWidth + Sizing.spacing
        cellHeight: Sizing.tileHeight + Sizing.spacing
        delegate: Theme.component("Tile")
        reuseItems: true
        cacheBuffer: cellHeight
        focus: true
        clip: true
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: true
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

    Text {
        id: letterBadge
        objectName: "letterBadge"
        anchors.centerIn: parent
        color: "white"
        style: Text.Outline
        styleColor: "#c0000000"
        font.pixelSize: Sizing.px(200)
        font.bold: true
        opacity: 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Timer {
            id: badgeTimer
            interval: 700
            onTriggered: letterBadge.opacity = 0
        }
    }
}
