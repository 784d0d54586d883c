import QtQuick
import Velmor.Home

// The top of the home list: the recovery banner and the past-dot carousel,
// in the list's centred column. The list makes it from this file, and the
// file is not bound (no ComponentBehavior pragma): Qt 6.4's ListView creates
// its header outside the creation context that a bound component requires.
// The page hands itself over once the header exists; the cards are wired up
// when their loaders have made them.
Column {
    id: header

    property HomePage page
    readonly property HomeController home: page ? page.controller : null

    x: page ? page.columnX : 0
    width: page ? page.columnWidth : 0

    Loader {
        id: banner
        active: header.home !== null && header.home.showBanner
        visible: active
        width: parent.width
        sourceComponent: RecoveryBannerCard {}
        onLoaded: {
            const card = banner.item as RecoveryBannerCard
            card.corrupt = Qt.binding(() => header.home !== null && header.home.bannerCorrupt)
            card.openSnapshotsAction = function() { header.home.openLocalSnapshots() }
            card.dismissAction = function() { header.home.dismissBanner() }
        }
    }
    Loader {
        id: carousel
        objectName: "carouselLoader"
        active: header.home !== null && header.home.showCarousel
        visible: active
        width: parent.width
        sourceComponent: PastIdeaCarousel {}
        onLoaded: {
            const view = carousel.item as PastIdeaCarousel
            view.model = Qt.binding(() => header.home ? header.home.carousel : null)
            view.supportsAnnotations = Qt.binding(() => header.home ? header.home.supportsAnnotations : true)
            view.tapAction = function(id) { header.home.openCapture(id) }
            view.shareAction = function(id) { header.home.openShare(id) }
            view.deleteAction = function(id) { header.home.deleteMemo(id) }
            view.pinAction = function(id) { header.home.togglePin(id) }
            view.annotateAction = function(id) { header.home.openDetail(id, true) }
            view.keysActive = Qt.binding(() => header.page !== null && header.page.keysActive)
        }
    }
    Item { width: 1; height: 8 }
}
