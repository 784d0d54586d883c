import QtQuick
import QtQuick.Controls.Basic
import Velmor
import Velmor.DesignSystem

// Filled in by its own screen; for now a page that leads back.
Page {
    id: page
    objectName: "backupRestorePage"
    background: Rectangle { color: DSContext.ds.background }
    header: DSAppBar { showBack: true }
}
