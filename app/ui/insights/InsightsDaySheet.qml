pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Views
import Velmor.Insights

// The dots of one heatmap day, newest first; a card opens its dot.
DSSheet {
    id: root
    objectName: "insightsDaySheet"
    showHandle: true

    property DSSheetRequest sheet
    property InsightsController controller
    readonly property real maxHeight: (Window.window ? Window.window.height : 600) * 0.72

    Item {
        implicitWidth: parent ? parent.width : 360
        implicitHeight: Math.min(root.maxHeight - root.handleSpace, header.height + 12 + list.contentHeight + 20)

        Item {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 20; rightMargin: 12 }
            height: 56
            Column {
                anchors { left: parent.left; right: closeButton.left; verticalCenter: parent.verticalCenter }
                DSText {
                    objectName: "dayTitle"
                    width: parent.width
                    elide: Text.ElideRight
                    text: root.controller ? root.controller.dayTitle : ""
                    textStyle: DSFont.title(DSContext.ds.ink, 18)
                }
                DSText {
                    text: root.controller ? S.fn.insights_day_dots_count(root.controller.dayMemos.count) : ""
                    textStyle: DSFont.body(DSContext.ds.inkSecondary, 13)
                }
            }
            CircleIconButton {
                id: closeButton
                objectName: "dayClose"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                svg: "icon_close"; tooltip: S.common_close
                size: 36; iconSize: 18
                background: DSContext.ds.fill
                pressAction: function() { if (root.sheet) root.sheet.close() }
            }
        }

        ListView {
            id: list
            objectName: "dayMemoList"
            anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 12; bottom: parent.bottom
                      leftMargin: 20; rightMargin: 20; bottomMargin: 20 }
            clip: true
            spacing: 10
            interactive: contentHeight > height
            model: root.controller ? root.controller.dayMemos : null
            delegate: DSCard {
                id: card
                required property string memoId
                required property string content
                required property string timeText
                width: list.width
                semanticLabel: content
                tapAction: function() { if (root.controller) root.controller.openMemo(card.memoId) }
                Column {
                    spacing: 6
                    width: card.width - 2 * card.inset
                    DSText {
                        visible: card.timeText !== ""
                        text: card.timeText
                        textStyle: DSFont.number(DSContext.ds.inkSecondary, 12, 600)
                    }
                    DSText {
                        width: parent.width
                        text: MemoCardTexts.shownStart(card.content)
                        wrapMode: Text.Wrap
                        maximumLineCount: 6
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
