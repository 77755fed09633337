import QtQuick
import Kavra.Tv

// One game: its picture (or its video, once it plays), what is known of it,
// how much it was played, its emulator's choices for it and its description
// from the game information file.
// A plays it, Left and Right go to the game before or after. Down goes into
// the choices, where Left and Right change the one chosen and Up goes back
// out. Each page is a delegate of the game list, so a play that ends shows
// its new statistics.
FocusScope {
    id: screen

    property var model: null
    readonly property alias currentIndex: pages.currentIndex
    // The choice Left and Right change; -1: they go through the games.
    property int choice: -1

    signal activated(int row)

    function handleAction(action, repeated) {
        var choices = Catalogue.choices ? Catalogue.choices.rowCount() : 0
        // The desk may have taken choices away meanwhile.
        screen.choice = Math.min(screen.choice, choices - 1)
        switch (action) {
        case NavigationAction.Up:
            if (screen.choice < 0)
                return false
            screen.choice -= 1
            return true
        case NavigationAction.Down:
            screen.choice = Math.min(screen.choice + 1, choices - 1)
            return choices > 0
        case NavigationAction.Left:
        case NavigationAction.Right:
            var by = action === NavigationAction.Left ? -1 : 1
            if (screen.choice >= 0)
                Catalogue.changeChoice(screen.choice, by)
            else if (by < 0)
                pages.decrementCurrentIndex()
            else
                pages.incrementCurrentIndex()
            return true
        case NavigationAction.Accept:
            if (pages.currentIndex >= 0 && !repeated)
                screen.activated(pages.currentIndex)
            return true
        }
        return false
    }

    function select(row) {
        if (pages.count > 0)
            pages.currentIndex = Math.max(0, Math.min(pages.count - 1, row))
        pages.positionViewAtIndex(pages.currentIndex, ListView.Beginning)
        showChoices()
    }

    // Rows of the screen's model (Games) are rows of Catalogue.games once mapped.
    function showChoices() {
        Catalogue.showChoices(pages.currentIndex >= 0 ? Games.sourceRow(pages.currentIndex) : -1)
    }

    ListView {
        id: pages
        objectName: "gamePages"
        anchors.fill: parent
        model: screen.model
        orientation: ListView.Horizontal
        interactive: false
        reuseItems: true
        cacheBuffer: 0
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 0
        snapMode: ListView.SnapOneItem
        keyNavigationEnabled: false
        onCurrentIndexChanged: screen.showChoices()

        delegate: Item {
            id: page
            objectName: "gamePage"

            required property int index
            required property string title
            required property string picture
            required property string system
            required property string year
            required property string maker
            required property string genre
            required property int players
            required property int timesPlayed
            required property real timePlayed
            required property bool favourite
            required property string video
            readonly property string description: Catalogue.description(Games.sourceRow(index))
            // Empty when the game has no video, or its file is not there.
            readonly property string videoUrl: Catalogue.mediaUrl(video)
            readonly property bool inFront: ListView.isCurrentItem

            width: ListView.view.width
            height: ListView.view.height

            readonly property real column: (width - 3 * Sizing.margin) / 2

            Rectangle {
                id: frame
                x: Sizing.margin
                y: Sizing.margin
                width: page.column
                height: page.height - 2 * Sizing.margin - Sizing.px(90)
                radius: Sizing.px(12)
                color: art.status === Image.Ready ? "#20ffffff" : "#26303c"
                Image {
                    id: art
                    objectName: "gamePicture"
                    x: Sizing.px(10)
                    y: x
                    width: frame.width - 2 * x
                    height: frame.height - 2 * y
                    source: page.picture ? Pictures.url(page.picture) : ""
                    sourceSize: Qt.size(width, height)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                Text {
                    anchors.fill: parent
                    anchors.margins: Sizing.px(24)
                    visible: art.status !== Image.Ready
                    text: page.title
                    color: "white"
                    font.pixelSize: Sizing.titleText
                    font.bold: true
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                // The video plays on the page in front only; running a game,
                // leaving the screen or the screen saver takes it away, which
                // stops it.
                ThemedLoader {
                    objectName: "gameVideoLoader"
                    name: page.videoUrl.length > 0 ? "GameVideo" : ""
                    anchors.fill: art
                    active: page.inFront && page.videoUrl.length > 0 && !Catalogue.playing && !Idle.idle
                    onLoaded: item.source = Qt.binding(function() { return page.videoUrl })
                }
            }

            Column {
                id: details
                x: 2 * Sizing.margin + page.column
                y: Sizing.margin
                width: page.column
                spacing: Sizing.spacing

                Text {
                    objectName: "gameTitle"
                    width: parent.width
                    text: page.favourite ? page.title + "  \u2605" : page.title
                    color: "white"
                    font.pixelSize: Sizing.titleText
                    font.bold: true
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: page.system
                    visible: text.length > 0
                    color: "#b0ffffff"
                    font.pixelSize: Sizing.text
                    elide: Text.ElideRight
                }

                Grid {
                    id: facts
                    columns: 2
                    columnSpacing: Sizing.spacing
                    rowSpacing: Sizing.px(10)
                    readonly property var rows: [
                        [Catalogue.texts.year, page.year],
                        [Catalogue.texts.maker, page.maker],
                        [Catalogue.texts.genre, page.genre],
                        [Catalogue.texts.players, page.players > 0 ? String(page.players) : ""],
                        [Catalogue.texts.timesPlayed, String(page.timesPlayed)],
                        [Catalogue.texts.timePlayed, Catalogue.playTime(page.timePlayed)]
                    ]
                    Repeater {
                        // A fixed handful of lines, not the game list.
                        model: facts.rows.length * 2
                        Text {
                            required property int index
                            readonly property var fact: facts.rows[Math.floor(index / 2)]
                            objectName: index % 2 ? "fact" : "factLabel"
                            visible: fact[1].length > 0
                            width: index % 2 ? page.column * 0.6 : page.column * 0.4 - Sizing.spacing
                            text: fact[index % 2]
                            color: index % 2 ? "white" : "#a0ffffff"
                            font.pixelSize: Sizing.text
                            elide: Text.ElideRight
                        }
                    }
                }

                Text {
                    objectName: "gameChoicesHeading"
                    width: parent.width
                    visible: choiceList.count > 0
                    text: Catalogue.texts.settings || ""
                    color: "#a0ffffff"
                    font.pixelSize: Sizing.smallText
                    font.bold: true
                }

                // A handful of lines, the emulator's parameters with options;
                // only the page in front has them.
                ListView {
                    id: choiceList
                    objectName: "gameChoices"
                    readonly property real lineHeight: Sizing.px(64)
                    width: parent.width
                    height: Math.min(count, 4) * (lineHeight + spacing)
                    visible: count > 0
                    model: page.inFront ? Catalogue.choices : null
                    interactive: false
                    keyNavigationEnabled: false
                    clip: true
                    spacing: Sizing.px(6)

                    Connections {
                        target: screen
                        function onChoiceChanged() {
                            if (page.inFront && screen.choice >= 0)
                                choiceList.positionViewAtIndex(screen.choice, ListView.Contain)
                        }
                    }

                    delegate: Rectangle {
                        id: line
                        objectName: "gameChoice"
                        required property int index
                        required property string name
                        required property string value
                        readonly property bool chosen: index === screen.choice
                        width: ListView.view.width
                        height: choiceList.lineHeight
                        radius: Sizing.px(10)
                        color: chosen ? "#3a4656" : "#18ffffff"
                        border.width: chosen ? Sizing.px(4) : 0
                        border.color: "#f0c040"
                        Text {
                            anchors {
                                left: parent.left
                                leftMargin: Sizing.px(20)
                                verticalCenter: parent.verticalCenter
                            }
                            width: parent.width * 0.45
                            text: line.name
                            color: "white"
                            font.pixelSize: Sizing.text
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "gameChoiceValue"
                            anchors {
                                right: parent.right
                                rightMargin: Sizing.px(20)
                                verticalCenter: parent.verticalCenter
                            }
                            width: parent.width * 0.5
                            horizontalAlignment: Text.AlignRight
                            text: line.chosen ? "\u2039  " + line.value + "  \u203a" : line.value
                            color: line.chosen ? "#f0c040" : "#c0ffffff"
                            font.pixelSize: Sizing.text
                            elide: Text.ElideMiddle
                        }
                    }
                }

                Text {
                    objectName: "gameDescription"
                    width: parent.width
                    // What is left of the page's height above the buttons.
                    height: Math.max(0, page.height - details.y - y - Sizing.margin - Sizing.px(110))
                    visible: page.description.length > 0
                    text: page.description
                    color: "#e0ffffff"
                    font.pixelSize: Sizing.smallText
                    lineHeight: 1.15
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                }
            }
        }
    }

    // What the buttons do here.
    Row {
        anchors {
            right: parent.right
            bottom: parent.bottom
            margins: Sizing.margin
        }
        spacing: Sizing.margin
        Repeater {
            model: [["A", "#3c9a4c", Catalogue.texts.play], ["B", "#b8453c", Catalogue.texts.back]]
            Row {
                required property var modelData
                spacing: Sizing.px(12)
                Rectangle {
                    width: Sizing.px(52)
                    height: width
                    radius: width / 2
                    color: modelData[1]
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        anchors.centerIn: parent
                        text: modelData[0]
                        color: "white"
                        font.pixelSize: Sizing.smallText
                        font.bold: true
                    }
                }
                Text {
                    text: modelData[2]
                    color: "white"
                    font.pixelSize: Sizing.text
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
