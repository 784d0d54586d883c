import QtQuick
import Velmor.DesignSystem

// One chip of the tag strip: a known tag on the fill colour with its matched
// range in bold, or the new-tag offer with an accent outline.
SquishButton {
    id: chip

    property string tag: ""
    property int matchStart: 0
    property int matchEnd: 0
    property bool isNew: false
    property string label: ""

    pressedScale: 0.96
    semanticLabel: isNew ? label : "#" + tag
    implicitHeight: 32
    implicitWidth: row.implicitWidth + 24

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.isNew ? "transparent" : DSContext.ds.fill
        border.width: chip.isNew ? 1 : 0
        border.color: DSContext.ds.accent

        // Three plain pieces instead of markup: the tag is never read as rich text.
        Row {
            id: row
            anchors.centerIn: parent
            DSText {
                text: chip.isNew ? chip.label : "#" + chip.tag.substring(0, chip.matchStart)
                textStyle: DSFont.plain(DSContext.ds.accent, 500, 14, 1.2)
                maximumLineCount: 1
            }
            DSText {
                visible: !chip.isNew
                text: chip.tag.substring(chip.matchStart, chip.matchEnd)
                textStyle: DSFont.plain(DSContext.ds.accent, 700, 14, 1.2)
                maximumLineCount: 1
            }
            DSText {
                visible: !chip.isNew
                text: chip.tag.substring(chip.matchEnd)
                textStyle: DSFont.plain(DSContext.ds.accent, 500, 14, 1.2)
                maximumLineCount: 1
            }
        }
    }
}
