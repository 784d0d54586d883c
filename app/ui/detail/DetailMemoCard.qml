import QtQuick
import Velmor.Views
import Velmor.L10n
import Velmor.DesignSystem

// One dot on the detail screen: its full date (and the pin), the text
// clamped to maxLines (0: no limit), and the "Updated" line. A long press
// or a right-click gives a medium haptic and runs menuAction; a tap does
// nothing.
DSCard {
    id: card

    property var memo: ({})          // a row map of the controller
    property bool emphasized: false
    property int maxLines: 0
    property var menuAction: null
    property var tagTapAction: null

    inset: 20
    radius: 16
    semanticLabel: memo.content || ""
    longPressAction: function() {
        DSHaptics.medium()
        const action = card.menuAction
        if (typeof action === "function") action()
    }
    contextAction: longPressAction

    Column {
        width: card.width - 40
        spacing: 12

        Row {
            width: parent.width
            spacing: 8
            DSText {
                objectName: "detailDate"
                width: parent.width - (pin.visible ? pin.width + 8 : 0)
                text: card.memo.dateText || ""
                textStyle: DSFont.body(DSContext.ds.inkSecondary, 13)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            DSSvg {
                id: pin
                visible: !!card.memo.pinned
                name: "icon_sticked"
                size: 14
                color: DSContext.ds.accent
                semanticLabel: S.home_pinned
            }
        }
        ExpandableMemoText {
            objectName: "detailText"
            width: parent.width
            text: card.memo.content || ""
            textStyle: DSFont.body(DSContext.ds.ink, card.emphasized ? 17 : 16)
            maxLines: card.maxLines
            tagTapAction: card.tagTapAction
        }
        DSText {
            objectName: "detailUpdated"
            visible: text !== ""
            width: parent.width
            text: card.memo.updatedText || ""
            textStyle: DSFont.body(DSContext.ds.inkTertiary, 12)
        }
    }
}
