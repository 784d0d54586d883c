import QtQuick
import Velmor
import Velmor.L10n
import Velmor.DesignSystem

// Why a save to the pictures folder was refused, with the way to the settings.
DSSheet {
    id: guide
    objectName: "sharePermissionSheet"
    showHandle: true

    property DSSheetRequest sheet: null

    Column {
        x: 16
        width: parent.width - 32
        topPadding: 16
        bottomPadding: 24
        DSText {
            width: parent.width
            wrapMode: Text.Wrap
            text: S.share_permission_title
            textStyle: DSFont.title(DSContext.ds.ink, 16)
        }
        Item { width: 1; height: 10 }
        DSText {
            width: parent.width
            wrapMode: Text.Wrap
            text: S.share_permission_body
            textStyle: DSFont.body(DSContext.ds.inkSecondary, 14, {height: 1.5})
        }
        Item { width: 1; height: 20 }
        CTAButton {
            objectName: "sharePermissionOpenSettings"
            fullWidth: true
            width: parent.width
            label: S.share_open_settings
            pressAction: function() {
                if (guide.sheet)
                    guide.sheet.close()
                AppSystemSettings.open()
            }
        }
        Item { width: 1; height: 8 }
        DSTextLink {
            anchors.horizontalCenter: parent.horizontalCenter
            text: S.common_cancel
            size: 14
            tapAction: function() {
                if (guide.sheet)
                    guide.sheet.close()
            }
        }
    }
}
