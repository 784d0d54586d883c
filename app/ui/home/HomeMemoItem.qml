import QtQuick
import Velmor
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Views
import Velmor.Home

// One dot of the home list: the shared memo card, its swipe actions routed
// to the home controller.
Item {
    id: item
    required property string memoId
    required property string content
    required property bool pinned
    required property bool isAnnotation
    required property string parentId
    required property string createTime
    required property int annotationCount
    required property var parentContent  // the root's text, or null when it is not known
    required property int index
    // The card shows its whole text: kept by the list for the dot, since the
    // list hands this item from row to row.
    required property bool expanded
    property HomeController controller
    // 0 to 1: how much of the card's height the row takes while it comes
    // into or leaves the list (the card stays centred and is clipped). The
    // row animates itself rather than through the list's transitions: the
    // list ignores a row's height while a transition of its own runs, and the
    // rows below then keep a gap where the card's first height was.
    property real reveal: 1
    implicitHeight: card.height * reveal
    clip: reveal < 1
    opacity: reveal

    NumberAnimation {
        id: grow
        target: item; property: "reveal"; from: 0; to: 1
        duration: 250; easing.type: Easing.OutCubic
    }
    SequentialAnimation {
        id: shrink
        NumberAnimation { target: item; property: "reveal"; to: 0; duration: 250; easing.type: Easing.OutCubic }
        ScriptAction { script: item.removeNow() }
    }

    // The list may drop the row now that it has shrunk away.
    function removeNow() { item.ListView.delayRemove = false }

    ListView.onAdd: { item.reveal = 0; grow.restart() }
    ListView.onRemove: { item.ListView.delayRemove = true; grow.stop(); shrink.restart() }
    // A row the list keeps for reuse is no row: out of sight and out of the
    // accessibility tree. Its actions close: whichever dot it shows next
    // starts with its row closed.
    ListView.onPooled: { grow.stop(); shrink.stop(); visible = false; reveal = 1; card.closeNow() }
    ListView.onReused: visible = true

    Binding {
        target: card
        property: "expanded"
        value: item.expanded
    }

    MemoCard {
        id: card
        onExpandedChanged: if (card.expanded !== item.expanded) item.controller.model.setExpanded(item.index, card.expanded)
        width: item.width
        y: (item.height - height) / 2
        memo: ({ memoId: item.memoId, content: item.content, pinned: item.pinned,
                 parentId: item.parentId, createTime: item.createTime })
        supportsAnnotations: SupportsAnnotationsProvider.supportsAnnotations
        annotationCount: item.annotationCount
        parentMemo: item.isAnnotation && item.parentContent !== null && item.parentContent !== undefined
            ? { content: item.parentContent } : null
        tapAction: function() { item.controller.openDetail(item.memoId, false) }
        togglePinAction: function() { item.controller.togglePin(item.memoId) }
        shareAction: function() { item.controller.openShare(item.memoId) }
        deleteAction: function() { item.controller.deleteMemo(item.memoId) }
        // Only a root dot can be annotated.
        annotateAction: SupportsAnnotationsProvider.supportsAnnotations && !item.isAnnotation
            ? function() { item.controller.openDetail(item.memoId, true) } : null
        tagTapAction: function(key) { item.controller.openTag(key) }
    }
}
