import QtQuick
import Velmor.L10n
import Velmor.DesignSystem

// Shown after the store opened in its reduced mode or was rebuilt.
Item {
    id: banner
    objectName: "recoveryBanner"
    property bool corrupt: false
    property var openSnapshotsAction: null
    property var dismissAction: null
    implicitHeight: card.implicitHeight + 16

    DSCard {
        id: card
        x: 16; y: 8
        width: banner.width - 32
        inset: 16; radius: 16
        Column {
            width: parent.width
            spacing: 0
            Row {
                width: parent.width
                spacing: 8
                DSSvg { name: "warning"; size: 20; color: banner.corrupt ? DSContext.ds.danger : DSContext.ds.accent }
                DSText {
                    width: parent.width - 56
                    wrapMode: Text.Wrap
                    text: banner.corrupt ? S.home_banner_corrupt_title : S.home_banner_legacy_title
                    textStyle: DSFont.title(DSContext.ds.ink, 16)
                }
                SquishButton {
                    width: 20; height: 20
                    semanticLabel: S.common_close
                    tooltip: S.common_close
                    tapAction: function() { if (banner.dismissAction) banner.dismissAction() }
                    DSSvg { name: "icon_close"; size: 20; color: DSContext.ds.inkTertiary }
                }
            }
            Item { width: 1; height: 6 }
            DSText {
                width: parent.width
                wrapMode: Text.Wrap
                text: banner.corrupt ? S.home_banner_corrupt_body : S.home_banner_legacy_body
                textStyle: DSFont.body(DSContext.ds.inkSecondary, 14, {height: 1.45})
            }
            Item { width: 1; height: 12 }
            CTAButton {
                objectName: "bannerRestore"
                compact: true
                label: S.home_banner_restore_action
                pressAction: function() { if (banner.openSnapshotsAction) banner.openSnapshotsAction() }
            }
        }
    }
}
