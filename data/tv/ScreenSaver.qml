import QtQuick
import Kavra.Tv

// After the idle time: pictures of random games of those shown (the games
// screen's filter applies), one after another, each with its title, and
// the game's video over its picture when it has one. Any key or button
// returns.
Rectangle {
    id: saver
    objectName: "screenSaverItem"
    color: "black"

    property var model: null
    property int shown: 0
    readonly property var inFront: front.opacity >= back.opacity ? front : back

    function next() {
        var row = Models.randomRow(saver.model, "picture")
        if (row < 0)
            return
        var target = front.opacity > 0.5 ? back : front
        target.source = Pictures.url(Models.value(saver.model, row, "picture"))
        target.title = Models.value(saver.model, row, "title")
        target.video = Models.value(saver.model, row, "video") || ""
        saver.shown += 1
    }

    Timer {
        // Soon again while none is shown yet: the list may still be filling.
        interval: saver.shown > 0 ? 7000 : 500
        running: saver.model !== null
        repeat: true
        triggeredOnStart: true
        onTriggered: saver.next()
    }

    // Two pictures, the new one fading in over the old.
    function ready(slide) {
        if (slide.status !== Image.Ready)
            return
        var other = slide === front ? back : front
        slide.opacity = 1
        other.opacity = 0
    }

    Image {
        id: front
        objectName: "slide"
        property string title
        property string video
        anchors.fill: parent
        anchors.margins: Sizing.px(80)
        sourceSize: Qt.size(width, height)
        fillMode: Image.PreserveAspectFit
        opacity: 0
        onStatusChanged: saver.ready(front)
        Behavior on opacity { NumberAnimation { duration: 1200 } }
    }

    Image {
        id: back
        objectName: "slide"
        property string title
        property string video
        anchors.fill: parent
        anchors.margins: Sizing.px(80)
        sourceSize: Qt.size(width, height)
        fillMode: Image.PreserveAspectFit
        opacity: 0
        onStatusChanged: saver.ready(back)
        Behavior on opacity { NumberAnimation { duration: 1200 } }
    }

    ThemedLoader {
        id: saverVideo
        objectName: "saverVideoLoader"
        readonly property string url: Catalogue.mediaUrl(saver.inFront.video)
        name: url.length > 0 ? "GameVideo" : ""
        anchors.fill: front
        active: url.length > 0
        onLoaded: item.source = Qt.binding(function() { return saverVideo.url })
    }

    Text {
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            margins: Sizing.margin
        }
        text: saver.inFront.title
        color: "#d0ffffff"
        font.pixelSize: Sizing.titleText
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
}
