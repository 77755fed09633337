import QtQuick
import QtMultimedia
import Kavra.Tv

// A game's video over its picture, muted and looping. It starts after a
// moment, so that going through the games stays quick, and shows only once
// it plays, so that a file that cannot be played leaves the picture in
// sight. Whoever shows it stops it by taking it away.
Item {
    id: preview
    objectName: "gameVideo"

    // The file's address (Catalogue.mediaUrl); empty: nothing plays.
    property string source
    property int delay: 1500
    readonly property bool playing: player.playbackState === MediaPlayer.PlayingState
    readonly property bool failed: player.error !== MediaPlayer.NoError
    readonly property bool shown: playing && player.hasVideo && !failed

    function start() {
        player.stop()
        player.source = ""
        if (preview.source.length > 0)
            wait.restart()
        else
            wait.stop()
    }
    onSourceChanged: start()
    Component.onCompleted: start()

    Timer {
        id: wait
        interval: preview.delay
        onTriggered: {
            player.source = preview.source
            player.play()
        }
    }

    // No audio output: a preview makes no sound.
    MediaPlayer {
        id: player
        objectName: "gameVideoPlayer"
        videoOutput: output
        loops: MediaPlayer.Infinite
        // Not every media backend loops by itself.
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.EndOfMedia)
                play()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: output.opacity
    }

    VideoFrames {
        id: output
        objectName: "gameVideoOutput"
        anchors.fill: parent
        opacity: preview.shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 400 } }
    }
}
