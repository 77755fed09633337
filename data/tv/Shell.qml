import QtQuick
import Kavra.Tv

// The couch mode's frame: the screen in front, which gets every action the
// frame is given. Over the catalogue the screens go systems -> games -> game,
// Back going up one; over a plain list (the preview) it is one grid. The
// games and game screens show `Games`, the games of the system chosen as
// filtered and ordered; Catalogue.launch takes rows of Catalogue.games. A theme
// may replace this file, or any other here, with its own of the same name in
// the "tv" folder of Kavra's application folder.
FocusScope {
    id: shell

    property var model: null

    signal activated(int row)

    // Over the catalogue: 0 systems, 1 the games of one, 2 one game.
    property int level: 0

    function front() {
        if (!Catalogue.available)
            return screen.item
        return [systems, games, game][level].item
    }

    // True when the screen in front did something with the action; Back
    // that no screen takes leaves the couch mode.
    function handleAction(action, repeated) {
        // A game runs: nothing here may start another or move away.
        if (Catalogue.playing)
            return true
        var item = front()
        if (item && item.handleAction(action, repeated))
            return true
        if (Catalogue.available && action === NavigationAction.Back && !repeated && level > 0) {
            if (level === 2 && games.item && game.item)
                games.item.select(game.item.currentIndex)
            level -= 1
            return true
        }
        return false
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#1c2430" }
            GradientStop { position: 1; color: "#0b0e13" }
        }
    }

    // A plain list.
    ThemedLoader {
        id: screen
        objectName: "screen"
        name: "GridScreen"
        anchors.fill: parent
        active: !Catalogue.available
        onLoaded: item.model = Qt.binding(function() { return shell.model })
    }

    Connections {
        target: screen.item
        ignoreUnknownSignals: true
        function onActivated(row) { shell.activated(row) }
    }

    // The catalogue (no file is read for it over a plain list). The systems
    // stay made, so that they keep their place.
    ThemedLoader {
        id: systems
        objectName: "systemsScreen"
        name: Catalogue.available ? "SystemsScreen" : ""
        anchors.fill: parent
        active: Catalogue.available
        visible: shell.level === 0
        onLoaded: item.model = Catalogue.systems
    }

    Connections {
        target: systems.item
        ignoreUnknownSignals: true
        function onActivated(row) {
            // Another system starts unfiltered; the recently and most played are ordered so.
            Games.clear()
            Games.order = Models.value(Catalogue.systems, row, "order") || ""
            Catalogue.showSystem(row)
            shell.level = 1
        }
    }

    ThemedLoader {
        id: games
        objectName: "gamesScreen"
        name: "GridScreen"
        anchors.fill: parent
        active: Catalogue.available && shell.level >= 1
        visible: shell.level === 1
        onLoaded: {
            item.model = Games
            item.heading = Models.value(Catalogue.systems, systems.item.currentIndex, "title")
            item.emptyText = Catalogue.texts.noGames
        }
    }

    Connections {
        target: games.item
        ignoreUnknownSignals: true
        function onActivated(row) { shell.level = 2 }
    }

    ThemedLoader {
        id: game
        objectName: "gameScreen"
        name: Catalogue.available ? "GameScreen" : ""
        anchors.fill: parent
        active: Catalogue.available && shell.level === 2
        visible: shell.level === 2
        onLoaded: {
            item.model = Games
            item.select(games.item ? games.item.currentIndex : 0)
        }
    }

    Connections {
        target: game.item
        ignoreUnknownSignals: true
        function onActivated(row) { Catalogue.launch(Games.sourceRow(row)) }
    }

    // Back from a game: the same game chosen, its new statistics shown.
    Connections {
        target: Catalogue
        function onLaunchEnded(sourceRow) {
            var row = Games.rowOf(sourceRow)
            if (row < 0)
                return
            if (games.item)
                games.item.select(row)
            if (game.item)
                game.item.select(row)
        }
    }

    // The screen saver over the systems shows every system's games.
    Connections {
        target: Idle
        function onIdleChanged() {
            if (!Idle.idle || !Catalogue.available || shell.level > 0)
                return
            Catalogue.showAll()
            Games.clear()
            Games.order = ""
        }
    }

    Rectangle {
        objectName: "playing"
        anchors.fill: parent
        visible: Catalogue.playing
        color: "#d0000000"
        Text {
            anchors.centerIn: parent
            width: parent.width - 2 * Sizing.margin
            text: Catalogue.available && game.item
                  ? Catalogue.texts.playing.arg(Models.value(Games, game.item.currentIndex, "title")) : ""
            color: "white"
            font.pixelSize: Sizing.titleText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
