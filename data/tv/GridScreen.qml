import QtQuick
import Kavra.Tv

// The games: a grid of their pictures, or a list of their titles, year,
// genre and plays (Settings.gamesView). Arrows move, the shoulder buttons
// page, the triggers jump to the next or previous first letter, A chooses,
// Menu opens the filters and letters typed on a keyboard start a search.
// The views make items only for the rows on screen and a row beyond,
// however long the list.
FocusScope {
    id: screen

    property var model: null
    readonly property int currentIndex: view.currentIndex
    // Above the games (the system's name), and in their place when there are none.
    property string heading
    property string emptyText

    readonly property bool asList: Settings.gamesView === "list"
    readonly property var view: asList ? list : grid
    // The filter panel or the search keyboard, while one is open.
    readonly property var overlay: keyboard.item ? keyboard.item : (filters.item ? filters.item : null)

    signal activated(int row)

    function handleAction(action, repeated) {
        if (overlay)
            return overlay.handleAction(action, repeated)
        switch (action) {
        case NavigationAction.Up:
            if (asList)
                list.decrementCurrentIndex()
            else
                grid.moveCurrentIndexUp()
            return true
        case NavigationAction.Down:
            if (asList)
                list.incrementCurrentIndex()
            else
                grid.moveCurrentIndexDown()
            return true
        case NavigationAction.Left:
            if (!asList)
                grid.moveCurrentIndexLeft()
            return true
        case NavigationAction.Right:
            if (!asList)
                grid.moveCurrentIndexRight()
            return true
        case NavigationAction.PageUp: moveBy(-pageRows()); return true
        case NavigationAction.PageDown: moveBy(pageRows()); return true
        case NavigationAction.LetterPrevious: jump(-1); return true
        case NavigationAction.LetterNext: jump(1); return true
        case NavigationAction.Menu:
            if (!repeated)
                openFilters()
            return true
        case NavigationAction.Accept:
            if (view.currentIndex >= 0 && !repeated)
                screen.activated(view.currentIndex)
            return true
        }
        return false
    }

    function pageRows() {
        return asList ? list.rowsShown : grid.columns * grid.rowsShown
    }

    function select(row) {
        if (view.count > 0)
            view.currentIndex = Math.max(0, Math.min(view.count - 1, row))
        view.positionViewAtIndex(view.currentIndex, asList ? ListView.Contain : GridView.Contain)
    }

    function moveBy(rows) {
        if (view.count > 0)
            view.currentIndex = Math.max(0, Math.min(view.count - 1, view.currentIndex + rows))
    }

    function jump(direction) {
        if (view.count === 0)
            return
        view.currentIndex = Models.letterJump(screen.model, view.currentIndex, "title", direction)
        letterBadge.text = Models.letterAt(screen.model, view.currentIndex, "title")
        letterBadge.opacity = 1
        badgeTimer.restart()
    }

    function openFilters() {
        filters.active = true
    }

    // The search keyboard, with what was typed to open it.
    function openSearch(typed) {
        keyboard.active = true
        if (typed)
            Games.search = Games.search + typed
    }

    // Another filter: the first of the games it lets through.
    Connections {
        target: Games
        function onFilterChanged() { Qt.callLater(screen.select, 0) }
    }

    // A printable key on a keyboard starts a search with it.
    Keys.onPressed: function(event) {
        // Not while another screen is in front of this one, nor over the panel.
        if (!screen.visible || overlay || event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return
        if (/^[0-9A-Za-z\u00c0-\u024f]$/.test(event.text)) {
            openSearch(event.text)
            event.accepted = true
        }
    }
    focus: true

    // Heading: the system, then the filter in use and how many games it lets through.
    Text {
        id: headingText
        objectName: "heading"
        visible: text.length > 0
        anchors {
            left: parent.left
            right: filterText.visible ? filterText.left : parent.right
            top: parent.top
            leftMargin: Sizing.margin
            rightMargin: Sizing.spacing
            topMargin: Sizing.margin * 0.6
        }
        text: screen.heading
        color: "#a0ffffff"
        font.pixelSize: Sizing.text
        font.bold: true
        elide: Text.ElideRight
    }

    Text {
        id: filterText
        objectName: "filterHeading"
        anchors {
            right: parent.right
            baseline: headingText.baseline
            rightMargin: Sizing.margin
        }
        width: Math.min(implicitWidth, parent.width * 0.6)
        function t(name) { return Catalogue.texts[name] || "" }
        readonly property var parts: {
            var parts = []
            if (Games.search.trim().length > 0)
                parts.push(t("search") + ": \u201c" + Games.search.trim() + "\u201d")
            if (Games.genre.length > 0)
                parts.push(t("genre") + ": " + Games.genre)
            if (Games.players > 0)
                parts.push(t("players") + ": " + Games.players)
            if (Games.year.length > 0)
                parts.push(t("year") + ": " + Games.year)
            if (Games.favourites)
                parts.push("\u2605 " + t("favourites"))
            return parts
        }
        visible: Games.active
        text: parts.concat([(t("shownOf") || "%1 / %2").arg(Games.count).arg(Games.total)]).join("  \u00b7  ")
        color: "#f0c040"
        font.pixelSize: Sizing.smallText
        font.bold: true
        elide: Text.ElideLeft
    }

    Text {
        objectName: "emptyText"
        anchors.centerIn: parent
        visible: view.count === 0 && screen.emptyText.length > 0
        text: screen.emptyText
        color: "#a0ffffff"
        font.pixelSize: Sizing.titleText
    }

    readonly property real viewTop: headingText.visible || filterText.visible
                                    ? headingText.y + headingText.height + Sizing.spacing : Sizing.margin
    readonly property real viewBottom: Sizing.margin + Sizing.titleText * 1.6

    GridView {
        id: grid
        objectName: "grid"
        visible: !screen.asList
        // As many whole columns as fit, the grid centred between the margins.
        readonly property int columns: Math.max(1, Math.floor((screen.width - 2 * Sizing.margin) / cellWidth))
        readonly property int rowsShown: Math.max(1, Math.floor(height / cellHeight))
        anchors {
            top: parent.top
            bottom: parent.bottom
            horizontalCenter: parent.horizontalCenter
            topMargin: screen.viewTop
            bottomMargin: screen.viewBottom
        }
        width: columns * cellWidth
        // Only the view on show has the model: the other makes no items.
        model: screen.asList ? null : screen.model
        cellWidth: Sizing.tileWidth + Sizing.spacing
        cellHeight: Sizing.tileHeight + Sizing.spacing
        delegate: Theme.component("Tile")
        reuseItems: true
        cacheBuffer: cellHeight
        clip: true
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: true
        highlightMoveDuration: 80
        highlightRangeMode: GridView.ApplyRange
        preferredHighlightBegin: cellHeight * 0.25
        preferredHighlightEnd: height - cellHeight * 0.25
        boundsBehavior: Flickable.StopAtBounds
    }

    // The list: a line of column names, then a row per game.
    Item {
        id: listHeader
        visible: screen.asList
        x: list.x
        y: screen.viewTop
        width: list.width
        height: Sizing.smallText * 1.6
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: Sizing.px(20)
            Repeater {
                // The columns of GameRow, in its proportions.
                model: [["", 0.58], [Catalogue.texts.year || "", 0.1], [Catalogue.texts.genre || "", 0.2],
                        [Catalogue.texts.timesPlayed || "", 0.12]]
                Text {
                    required property var modelData
                    width: (listHeader.width - 2 * Sizing.px(20)) * modelData[1]
                    text: modelData[0]
                    color: "#80ffffff"
                    font.pixelSize: Sizing.smallText
                    elide: Text.ElideRight
                    horizontalAlignment: modelData[1] === 0.12 ? Text.AlignRight : Text.AlignLeft
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "gameList"
        visible: screen.asList
        readonly property int rowHeight: Sizing.px(68)
        readonly property int rowsShown: Math.max(1, Math.floor(height / rowHeight))
        anchors {
            left: parent.left
            right: parent.right
            top: listHeader.bottom
            bottom: parent.bottom
            leftMargin: Sizing.margin
            rightMargin: Sizing.margin
            bottomMargin: screen.viewBottom
        }
        model: screen.asList ? screen.model : null
        delegate: Theme.component("GameRow")
        reuseItems: true
        cacheBuffer: rowHeight * 2
        clip: true
        keyNavigationEnabled: false
        highlightMoveDuration: 80
        highlightRangeMode: ListView.ApplyRange
        preferredHighlightBegin: rowHeight * 2
        preferredHighlightEnd: height - rowHeight * 2
        boundsBehavior: Flickable.StopAtBounds
    }

    // Switching views keeps the game chosen.
    onAsListChanged: {
        var row = (asList ? grid : list).currentIndex
        Qt.callLater(screen.select, row)
    }

    Text {
        objectName: "currentTitle"
        visible: !screen.asList
        anchors {
            left: parent.left
            right: hint.left
            bottom: parent.bottom
            margins: Sizing.margin
        }
        text: view.currentItem ? view.currentItem.title : ""
        color: "white"
        font.pixelSize: Sizing.titleText
        font.bold: true
        elide: Text.ElideRight
    }

    // Where the filters are.
    Row {
        id: hint
        anchors {
            right: parent.right
            bottom: parent.bottom
            margins: Sizing.margin
        }
        spacing: Sizing.px(12)
        Rectangle {
            width: menuText.implicitWidth + Sizing.px(24)
            height: Sizing.px(44)
            radius: height / 2
            color: "#40ffffff"
            anchors.verticalCenter: parent.verticalCenter
            Text {
                id: menuText
                anchors.centerIn: parent
                text: "\u2630"
                color: "white"
                font.pixelSize: Sizing.smallText
                font.bold: true
            }
        }
        Text {
            text: Catalogue.texts.filters || ""
            color: "#c0ffffff"
            font.pixelSize: Sizing.smallText
            anchors.verticalCenter: parent.verticalCenter
        }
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

    ThemedLoader {
        id: filters
        objectName: "filterPanel"
        name: "FilterPanel"
        anchors.fill: parent
        active: false
        onLoaded: item.open()
    }

    Connections {
        target: filters.item
        ignoreUnknownSignals: true
        function onClosed() { filters.active = false }
        function onSearchRequested() { screen.openSearch("") }
    }

    ThemedLoader {
        id: keyboard
        objectName: "searchKeyboard"
        name: "SearchKeyboard"
        anchors.fill: parent
        active: false
    }

    Connections {
        target: keyboard.item
        ignoreUnknownSignals: true
        function onClosed() {
            keyboard.active = false
            screen.forceActiveFocus()
        }
    }
}
