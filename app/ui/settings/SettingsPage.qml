import QtQuick
import QtQuick.Controls.Basic
import Velmor
import Velmor.DesignSystem

// The settings card sheet; filled in by its own screen. Back closes the sheet.
Page {
    id: page
    objectName: "settingsPage"
    background: Rectangle { color: DSContext.ds.background; radius: 10 }
    header: DSAppBar {
        showBack: true
        backAction: function() { Navigator.closeCardSheet() }
    }
}
