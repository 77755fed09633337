import QtQuick
import Kavra.Tv

// The games screen's filters, opened with Menu: a search, then genre,
// players and year among the values the games listed have, favourites only,
// the view (grid or list) and clearing them all. Up and Down choose a line,
// Left and Right (or A) change it, the games behind follow at once; B or
// Menu closes.
Item {
    id: panel

    signal closed()
    signal searchRequested()

    readonly property var texts: Catalogue.texts
    // A text by name; none without a catalogue (the preview).
    function t(name) { return texts[name] || "" }
    property var rows: []
    property var genres: []
    property var players: []
    property var years: []
    readonly property alias currentIndex: lines.currentIndex

    // The choices are the values of the games before filtering, read once on opening.
    function open() {
        genres = Games.choices("genre")
        players = Games.choices("players")
        years = Games.choices("year")
        var kinds = ["search"]
        if (genres.length > 0)
            kinds.push("genre")
        if (players.length > 0)
            kinds.push("players")
        if (years.length > 0)
            kinds.push("year")
        if (Games.choices("favourite").length > 0)
            kinds.push("favourites")
        kinds.push("view", "clear")
        rows = kinds
        lines.currentIndex = 0
    }

    function handleAction(action, repeated) {
        var kind = rows[lines.currentIndex]
        switch (action) {
        case NavigationAction.Up: lines.decrementCurrentIndex(); return true
        case NavigationAction.Down: lines.incrementCurrentIndex(); return true
        case NavigationAction.Left: change(kind, -1); return true
        case NavigationAction.Right: change(kind, 1); return true
        case NavigationAction.Accept:
            if (repeated)
                return true
            if (kind === "search")
                panel.searchRequested()
            else if (kind === "clear")
                Games.clear()
            else
                change(kind, 1)
            return true
        case NavigationAction.Back:
        case NavigationAction.Menu:
            if (!repeated)
                panel.closed()
            return true
        }
        return true
    }

    // The next or previous of `list` after `value`, "any" (the first) included.
    function step(list, value, direction) {
        var at = list.indexOf(value)
        return list[(Math.max(0, at) + direction + list.length) % list.length]
    }

    function change(kind, direction) {
        switch (kind) {
        case "genre": Games.genre = step([""].concat(genres), Games.genre, direction); break
        case "year": Games.year = step([""].concat(years), Games.year, direction); break
        case "players":
            Games.players = Number(step(["0"].concat(players), String(Games.players), direction))
            break
        case "favourites": Games.favourites = !Games.favourites; break
        case "view": Settings.gamesView = Settings.gamesView === "list" ? "grid" : "list"; break
        }
    }

    function labelOf(kind) {
        switch (kind) {
        case "search": return t("search")
        case "genre": return t("genre")
        case "players": return t("players")
        case "year": return t("year")
        case "favourites": return t("favourites")
        case "view": return t("view")
        case "clear": return t("clearFilters")
        }
        return ""
    }

    function valueOf(kind) {
        switch (kind) {
        case "search": return Games.search
        case "genre": return Games.genre.length > 0 ? Games.genre : t("any")
        case "players": return Games.players > 0 ? String(Games.players) : t("any")
        case "year": return Games.year.length > 0 ? Games.year : t("any")
        case "favourites": return Games.favourites ? t("yes") : t("any")
        case "view": return Settings.gamesView === "list" ? t("list") : t("grid")
        }
        return ""
    }

    // The games behind stay in sight, dimmed.
    Rectangle {
        anchors.fill: parent
        color: "#80000000"
    }

    Rectangle {
        id: sheet
        anchors {
            top: parent.top
            bottom: parent.bottom
            right: parent.right
        }
        width: Math.min(parent.width * 0.9, Sizing.px(760))
        color: "#1a212b"

        Text {
            id: title
            x: Sizing.margin * 0.6
            y: Sizing.margin * 0.6
            text: panel.t("filters")
            color: "white"
            font.pixelSize: Sizing.titleText
            font.bold: true
        }

        Text {
            objectName: "filterCount"
            anchors {
                left: title.left
                top: title.bottom
                topMargin: Sizing.px(8)
            }
            text: (panel.t("shownOf") || "%1 / %2").arg(Games.count).arg(Games.total)
            color: "#f0c040"
            font.pixelSize: Sizing.smallText
        }

        ListView {
            id: lines
            objectName: "filterLines"
            anchors {
                left: parent.left
                right: parent.right
                top: title.bottom
                bottom: parent.bottom
                topMargin: Sizing.px(70)
                leftMargin: Sizing.margin * 0.4
                rightMargin: Sizing.margin * 0.4
                bottomMargin: Sizing.margin
            }
            model: panel.rows
            interactive: false
            keyNavigationEnabled: false
            spacing: Sizing.px(6)
            highlightMoveDuration: 80
            delegate: Rectangle {
                id: line
                objectName: "filterLine"
                required property int index
                required property string modelData
                readonly property bool current: ListView.isCurrentItem
                readonly property bool changes: modelData !== "search" && modelData !== "clear"
                readonly property bool narrows: changes && modelData !== "view"
                width: ListView.view.width
                height: Sizing.px(76)
                radius: Sizing.px(10)
                color: current ? "#3a4656" : "transparent"
                border.width: current ? Sizing.px(4) : 0
                border.color: "#f0c040"
                Text {
                    anchors {
                        left: parent.left
                        leftMargin: Sizing.px(22)
                        verticalCenter: parent.verticalCenter
                    }
                    width: parent.width * 0.42
                    text: panel.labelOf(line.modelData)
                    color: "white"
                    font.pixelSize: Sizing.text
                    font.bold: line.modelData === "clear"
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "filterValue"
                    anchors {
                        right: parent.right
                        rightMargin: Sizing.px(22)
                        verticalCenter: parent.verticalCenter
                    }
                    width: parent.width * 0.52
                    horizontalAlignment: Text.AlignRight
                    readonly property string value: panel.valueOf(line.modelData)
                    text: line.current && line.changes ? "\u2039  " + value + "  \u203a"
                          : (line.modelData === "search" && value.length > 0 ? "\u201c" + value + "\u201d" : value)
                    color: line.narrows && value !== panel.t("any") ? "#f0c040" : "#c0ffffff"
                    font.pixelSize: Sizing.text
                    elide: Text.ElideMiddle
                }
            }
        }
    }
}
