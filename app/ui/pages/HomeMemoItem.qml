import QtQuick
import Velmor
import Velmor.L10n
import "../../ds"
import "../../ds/components"

// One dot of the home list. A plain card until the shared memo card is
// wired in: tap opens the dot, the trailing buttons pin, share and delete.
Item {
    id: item
    required property string memoId
    required property string content
    required property bool pinned
    required property bool isAnnotation
    required property string parentId
    property HomeController controller
    implicitHeight: card.implicitHeight

    DSCard {
        id: card
        width: item.width
        inset: 16; radius: 16
        tapAction: function() { item.controller.openDetail(item.memoId, false) }
        Column {
            width: parent.width
            spacing: 8
            DSText {
                visible: item.isAnnotation && MemoByIdProvider.count >= 0 && MemoByIdProvider.contains(item.parentId)
                width: parent.width
                elide: Text.ElideRight
                text: visible ? MemoByIdProvider.snippetOf(item.parentId) : ""
                textStyle: DSFont.body(DSContext.ds.inkTertiary, 13)
            }
            DSText {
                width: parent.width
                wrapMode: Text.Wrap
                maximumLineCount: 6
                elide: Text.ElideRight
                text: item.content
                textStyle: DSFont.body(DSContext.ds.ink, 16, {height: 1.5})
            }
            Row {
                spacing: 4
                CircleIconButton {
                    svg: item.pinned ? "icon_sticked" : "icon_stick"
                    size: 32; iconSize: 18
                    iconColor: item.pinned ? DSContext.ds.ink : DSContext.ds.inkTertiary
                    pressAction: function() { item.controller.togglePin(item.memoId) }
                }
                CircleIconButton {
                    svg: "icon_share"; size: 32; iconSize: 18; iconColor: DSContext.ds.inkTertiary
                    pressAction: function() { item.controller.openShare(item.memoId) }
                }
                CircleIconButton {
                    svg: "icon_delete"; size: 32; iconSize: 18; iconColor: DSContext.ds.inkTertiary
                    pressAction: function() { item.controller.deleteMemo(item.memoId) }
                }
                DSText {
                    readonly property int n: item.isAnnotation ? 0
                        : (EffectiveAnnotationCountsProvider.count >= 0 ? EffectiveAnnotationCountsProvider.countFor(item.memoId) : 0)
                    visible: n > 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(n)
                    textStyle: DSFont.number(DSContext.ds.inkSecondary, 12, 500)
                }
            }
        }
    }
}
