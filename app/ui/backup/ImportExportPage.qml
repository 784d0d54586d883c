pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.DesignSystem
import Velmor.L10n
import Velmor.Backup

// Import a JSON list of dots; export every active dot as JSON or Markdown.
DSPage {
    id: page
    objectName: "importExportPage"
    background: Rectangle { color: DSContext.ds.background }
    appBar: DSAppBar { showBack: true; title: S.io_title }

    ImportExportController {
        id: controller
        context: page
    }

    component ExportTile: SquishButton {
        id: tile
        property string iconName
        property string title
        property string description
        property var action: null
        width: parent ? parent.width : 0
        implicitHeight: Math.max(64, texts.implicitHeight + 20)
        semanticLabel: title
        haptic: "light"
        tapAction: controller.busy ? null : function() { const run = tile.action; if (run) run() }
        DSSvg { id: leading; x: 0; anchors.verticalCenter: parent.verticalCenter; name: tile.iconName; size: 24; color: DSContext.ds.accent }
        Column {
            id: texts
            x: 40
            width: parent.width - 40 - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            DSText { width: parent.width; text: tile.title; wrapMode: Text.Wrap; textStyle: DSFont.body(DSContext.ds.ink, 15, {weight: 600}) }
            DSText { width: parent.width; text: tile.description; wrapMode: Text.Wrap; textStyle: DSFont.body(DSContext.ds.inkSecondary, 13) }
        }
        DSSvg { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; name: "icon_share_system"; size: 20; color: DSContext.ds.inkTertiary }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: DSLayout.columnWidth(page.width - 32)
            x: (page.width - width) / 2
            y: 8
            spacing: 12

            Cascade {
                index: 0
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 8
                    SectionHeader { width: parent.width; title: S.io_import_section }
                    DSCard {
                        objectName: "importCard"
                        Column {
                            width: parent.width
                            spacing: 8
                            DSText { width: parent.width; wrapMode: Text.Wrap; text: S.io_import_tolvane_title; textStyle: DSFont.body(DSContext.ds.ink, 15, {weight: 600}) }
                            DSText { width: parent.width; wrapMode: Text.Wrap; text: S.io_import_tolvane_desc; textStyle: DSFont.body(DSContext.ds.inkSecondary, 13) }
                            Item { width: 1; height: 4 }
                            CTAButton {
                                objectName: "importButton"
                                compact: true
                                fullWidth: true
                                icon: "file_import"
                                label: S.io_import_button
                                loading: controller.busy
                                pressAction: function() { controller.importJson() }
                            }
                        }
                    }
                }
            }
            Cascade {
                index: 1
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 8
                    SectionHeader { width: parent.width; title: S.io_export_section }
                    DSCard {
                        Column {
                            width: parent.width
                            ExportTile {
                                objectName: "exportJsonTile"
                                iconName: "data_object"
                                title: S.io_export_json_title
                                description: S.io_export_json_desc
                                action: function() { controller.exportJson() }
                            }
                            Rectangle { x: 40; width: parent.width - 40; height: 1; color: DSContext.ds.divider }
                            ExportTile {
                                objectName: "exportMarkdownTile"
                                iconName: "description"
                                title: S.io_export_md_title
                                description: S.io_export_md_desc
                                action: function() { controller.exportMarkdown() }
                            }
                        }
                    }
                }
            }
        }
    }
}
