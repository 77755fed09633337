import QtQuick
import Kavra.Tv

// A piece of the theme by its file's name ("GridScreen"): the user's, or
// Kavra's own when the user's cannot be made.
Loader {
    property string name

    sourceComponent: name ? Theme.component(name) : null
    onStatusChanged: {
        if (status === Loader.Error && Theme.isReplaced(name))
            sourceComponent = Theme.shippedComponent(name, name + ".qml of the theme could not be made")
    }
}
