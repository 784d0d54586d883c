import QtQuick
import Velmor
import Velmor.L10n
import "../../ds"
import "../views"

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
    property HomeController controller
    implicitHeight: card.height

    MemoCard {
        id: card
        width: item.width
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
