import QtQuick
import Qt5Compat.GraphicalEffects
import Velmor.DesignSystem

// Draws one shadow of a DSShadow list behind a rounded box of the parent's
// size: place it as the first child of the box's parent, filling the box.
Item {
    id: root

    // One element of DSShadow.fab(palette) or a like {color, blurRadius, offsetX, offsetY, spread}.
    property var shadow: DSShadow.fab(DSContext.ds)[0]
    property real radius: 0

    RectangularGlow {
        x: root.shadow.offsetX
        y: root.shadow.offsetY
        width: root.width
        height: root.height
        glowRadius: root.shadow.blurRadius / 2
        spread: root.shadow.spread
        color: root.shadow.color
        cornerRadius: root.radius + glowRadius
    }
}
