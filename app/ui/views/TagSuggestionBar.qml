pragma ComponentBehavior: Bound
import QtQuick
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Views

// The strip of tag suggestions of one editor: 48 high while it has chips,
// no height otherwise. A chip's tap reports its tag; the editor applies it
// with controller.applyTag, which finds the tag word at the caret again.
Item {
    id: bar

    required property TagHighlightingController controller
    signal selected(string tag)

    readonly property alias model: suggestions

    implicitHeight: suggestions.empty ? 0 : 48
    height: implicitHeight
    clip: true
    Behavior on implicitHeight { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }

    TagSuggestionModel {
        id: suggestions
        controller: bar.controller
    }

    Rectangle {
        // anchored at the bottom while the height animates
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 48
        color: DSContext.ds.surface

        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 0.5
            color: DSContext.ds.divider
        }

        ListView {
            id: list
            objectName: "tagSuggestionList"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            orientation: ListView.Horizontal
            spacing: 8
            model: suggestions
            boundsBehavior: Flickable.StopAtBounds
            delegate: TagSuggestionChip {
                required property var model
                required property int index
                y: (list.height - height) / 2
                tag: model.tag
                matchStart: model.matchStart
                matchEnd: model.matchEnd
                isNew: model.isNew
                label: model.isNew ? S.fn.capture_tag_create(model.tag) : ""
                readonly property int row: index
                tapAction: function() { bar.selected(suggestions.tagAt(row)) }
            }
        }
    }
}
