import QtQuick
import Velmor
import Velmor.L10n
import Velmor.DesignSystem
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
    property HomeController controller
    implicitHeight: card.height

    MemoCard {
        id: card
        width: item.width
        memo: ({ id: item.memoId, content: item.content, pinned: item.pinned,
                 parentId: item.parentId, createTime: item.createTime })
        supportsAnnotations: SupportsAnnotationsProvider.supportsAnnotations
        annotationCount: item.isAnnotation ? 0
            : (EffectiveAnnotationCountsProvider.count >= 0 ? EffectiveAnnotationCountsProvider.countFor(item.memoId) : 0)
        parentMemo: item.isAnnotation && MemoByIdProvider.count >= 0 && MemoByIdProvider.contains(item.parentId)
            ? { content: MemoByIdProvider.contentOf(item.parentId) } : null
        tapAction: function() { item.controller.openDetail(item.memoId, false) }
        togglePinAction: function() { item.controller.togglePin(item.memoId) }
        shareAction: function() { item.controller.openShare(item.memoId) }
        deleteAction: function() { item.controller.deleteMemo(item.memoId) }
        annotateAction: SupportsAnnotationsProvider.supportsAnnotations
            ? function() { item.controller.openDetail(item.memoId, true) } : null
        tagTapAction: function(key) { item.controller.openTag(key) }
    }
}
