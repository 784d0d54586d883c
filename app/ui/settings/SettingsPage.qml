pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Navigation
import Velmor.Settings

// The settings card sheet: Capture, Revisit, Data & Safety and About. Every
// switch writes its preference at once (SettingsController); Done closes the
// sheet, as Escape and the back button do.
DSPage {
    id: page
    objectName: "settingsPage"
    readonly property var ds: DSContext.ds
    background: Rectangle { color: page.ds.background; radius: 10 }

    SettingsController {
        id: settings
        contextItem: page
    }

    // Escape, Alt+Left and Back close the sheet unless a page is pushed over it.
    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: Navigator.depth <= 1
        onActivated: settings.done()
    }

    appBar: DSAppBar {
        title: S.settings_title
        backAction: function() { settings.done() }
        trailing: SquishButton {
            objectName: "settingsDone"
            implicitWidth: doneLabel.implicitWidth + 32
            implicitHeight: 56
            pressedScale: 1
            semanticLabel: S.common_done
            tapAction: function() { settings.done() }
            DSText {
                id: doneLabel
                anchors.centerIn: parent
                textStyle: DSFont.body(page.ds.ink, 16)
                text: S.common_done
            }
        }
    }

    // A hairline: half a point, at least one device pixel.
    component Divider: Rectangle {
        x: 55; width: parent ? parent.width - 55 : 0; height: Math.max(0.5, 1 / Screen.devicePixelRatio)
        color: page.ds.divider
    }

    component SwitchRow: Item {
        id: switchRow
        property string svg
        property string title
        property string description
        property bool value
        property var changeAction: null
        property var infoAction: null
        property string infoLabel
        width: parent ? parent.width : 0
        implicitHeight: Math.max(56, texts.implicitHeight + 20)
        DSSvg {
            id: rowIcon
            name: switchRow.svg; size: 24; color: page.ds.inkTertiary
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        }
        Column {
            id: texts
            anchors { left: rowIcon.right; leftMargin: 15; right: toggle.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 2
            Flow {
                width: parent.width
                DSText {
                    width: Math.min(implicitWidth, texts.width - (info.visible ? info.width : 0))
                    wrapMode: Text.WordWrap
                    textStyle: DSFont.body(page.ds.ink, 16)
                    text: switchRow.title
                }
                SquishButton {
                    id: info
                    objectName: "settingsPasteInfo"
                    visible: typeof switchRow.infoAction === "function"
                    implicitWidth: 18 + 16; implicitHeight: 18 + 8
                    semanticLabel: switchRow.infoLabel
                    tooltip: switchRow.infoLabel
                    // The action plays its own haptic (showPasteGuide).
                    tapAction: function() { const action = switchRow.infoAction; action() }
                    DSSvg { name: "alert"; size: 18; color: page.ds.accent; x: 6; y: 4 }
                }
            }
            DSText {
                width: parent.width
                wrapMode: Text.WordWrap
                textStyle: DSFont.body(page.ds.inkSecondary, 12, { height: 1.35 })
                text: switchRow.description
            }
        }
        DSSwitch {
            id: toggle
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            value: switchRow.value
            semanticLabel: switchRow.title
            changeAction: function(v) { const action = switchRow.changeAction; action(v) }
        }
    }

    component NavRow: SquishButton {
        id: navRow
        property string svg
        property string title
        property string trailingText
        property bool tappable: true
        property color iconColor: page.ds.inkTertiary
        width: parent ? parent.width : 0
        implicitHeight: Math.max(56, navTitle.implicitHeight + 24)
        semanticLabel: title
        haptic: tappable ? "light" : ""
        enabled: tappable
        Item {
            width: navRow.width; height: navRow.height
            DSSvg {
                id: navIcon
                name: navRow.svg; size: 24; color: navRow.iconColor
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            }
            DSText {
                id: navTitle
                anchors { left: navIcon.right; leftMargin: 15; right: trailer.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                wrapMode: Text.WordWrap
                textStyle: DSFont.body(page.ds.ink, 16)
                text: navRow.title
            }
            Row {
                id: trailer
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                spacing: 12
                DSText {
                    objectName: "navRowTrailing"
                    visible: navRow.trailingText !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: navRow.tappable ? DSFont.number(page.ds.inkSecondary, 14, 500) : DSFont.body(page.ds.inkTertiary, 14)
                    text: navRow.trailingText
                }
                DSSvg {
                    visible: navRow.tappable
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow"; size: 24; color: page.ds.border
                }
            }
        }
    }

    component Section: Column {
        id: section
        property string title
        property int cascadeIndex
        default property alias rows: card.cardContent
        width: parent ? parent.width : 0
        SectionHeader { width: section.width; title: section.title }
        DSCard {
            id: card
            width: section.width
            inset: 0; radius: 12
        }
    }

    Flickable {
        id: scroller
        objectName: "settingsList"
        anchors.fill: parent
        contentHeight: sections.height + 4 + 36
        clip: true
        Column {
            id: sections
            y: 4
            x: (scroller.width - width) / 2
            width: DSLayout.columnWidth(scroller.width) - 24
            spacing: 8

            Cascade {
                index: 1; width: sections.width
                Section {
                    title: S.settings_section_capture
                    Column {
                        width: parent.width
                        SwitchRow {
                            objectName: "settingsOpenCreate"
                            svg: "create_open"
                            title: S.settings_open_create; description: S.settings_open_create_desc
                            value: settings.openCreateOnLaunch
                            changeAction: function(v) { settings.setOpenCreateOnLaunch(v) }
                        }
                        Divider {}
                        SwitchRow {
                            objectName: "settingsAutoPaste"
                            svg: "auto_paste"
                            title: S.settings_auto_paste; description: S.settings_auto_paste_desc
                            value: settings.autoPaste
                            changeAction: function(v) { settings.setAutoPaste(v) }
                            infoAction: function() { settings.showPasteGuide() }
                            infoLabel: S.paste_guide_info_label
                        }
                    }
                }
            }
            Cascade {
                index: 2; width: sections.width
                Section {
                    title: S.settings_section_revisit
                    SwitchRow {
                        objectName: "settingsFormerMe"
                        svg: "past_today"
                        title: S.settings_former_me; description: S.settings_former_me_desc
                        value: settings.showFormerMe
                        changeAction: function(v) { settings.setShowFormerMe(v) }
                    }
                }
            }
            Cascade {
                index: 3; width: sections.width
                Section {
                    title: S.settings_section_data
                    Column {
                        width: parent.width
                        NavRow { objectName: "settingsBackup"; svg: "icon_cloud"; title: S.settings_backup_restore; tapAction: function() { settings.openBackupRestore() } }
                        Divider {}
                        NavRow { objectName: "settingsSnapshots"; svg: "clock"; title: S.settings_local_snapshots; tapAction: function() { settings.openLocalSnapshots() } }
                        Divider {}
                        NavRow { objectName: "settingsTrash"; svg: "icon_delete"; title: S.settings_trash; trailingText: settings.trashCount; tapAction: function() { settings.openTrash() } }
                        Divider {}
                        NavRow { objectName: "settingsImportExport"; svg: "sync"; title: S.settings_import_export; tapAction: function() { settings.openImportExport() } }
                    }
                }
            }
            Cascade {
                index: 4; width: sections.width
                Section {
                    title: S.settings_section_about
                    Column {
                        width: parent.width
                        // A page without an address has no row.
                        NavRow { id: feedbackRow; objectName: "settingsFeedback"; visible: settings.hasPage(SettingsController.Feedback); svg: "feedback"; title: S.settings_feedback; tapAction: function() { settings.openPage(SettingsController.Feedback) } }
                        Divider { visible: feedbackRow.visible }
                        NavRow { id: rateRow; objectName: "settingsRate"; visible: settings.hasPage(SettingsController.Rate); svg: "smile"; title: S.settings_rate; tapAction: function() { settings.openPage(SettingsController.Rate) } }
                        Divider { visible: rateRow.visible }
                        NavRow { id: privacyRow; objectName: "settingsPrivacy"; visible: settings.hasPage(SettingsController.Privacy); svg: "privacy"; title: S.settings_privacy; tapAction: function() { settings.openPage(SettingsController.Privacy) } }
                        Divider { visible: privacyRow.visible }
                        NavRow { id: termsRow; objectName: "settingsTerms"; visible: settings.hasPage(SettingsController.Terms); svg: "description"; title: S.settings_terms; tapAction: function() { settings.openPage(SettingsController.Terms) } }
                        Divider { visible: termsRow.visible }
                        NavRow { objectName: "settingsVersion"; svg: "info"; title: S.settings_version; tappable: false; trailingText: settings.versionText }
                    }
                }
            }
        }
    }
}
