pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Velmor.FileDialog

// The file dialog drawn in the app's window when the desktop offers none:
// a title, the folder with a way up, the folder's entries, the file-name
// field (saving), the type filter and the two buttons. It fits the window
// at any size: narrow windows stack labels over fields and show a file's
// size and date on a line below its name. Saving under the name of a file
// that is there asks first whether to replace it; No (or Escape) goes back
// to the dialog.
Popup {
    id: dialog
    objectName: "fileChooserPopup"

    required property Item hostItem
    // FileDialogChoice: the answer and the texts.
    required property var choice
    required property string title
    required property bool saving
    required property var nameFilters
    required property url startFolder
    required property string suggestedName

    property url currentFolder: startFolder
    // The file picked in the list (opening).
    property url selectedFile
    readonly property bool wide: width >= 560
    readonly property var texts: choice.texts
    readonly property real hostWidth: hostItem ? hostItem.width : 0
    readonly property real hostHeight: hostItem ? hostItem.height : 0
    readonly property real margin: hostWidth < 600 ? 8 : 24

    parent: hostItem
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0
    width: Math.min(hostWidth - 2 * margin, 760)
    height: Math.min(hostHeight - 2 * margin, 620)
    x: (hostWidth - width) / 2
    y: (hostHeight - height) / 2

    function accept() {
        if (saving) {
            choice.acceptName(currentFolder, nameField.text);
        } else if (String(dialog.selectedFile).length > 0) {
            choice.acceptFile(selectedFile);
        }
    }

    function openFolder(folder: url) {
        currentFolder = folder;
        selectedFile = "";
        entries.currentIndex = -1;
    }

    Connections {
        target: dialog.choice
        function onFolderNamed(folder: url) {
            dialog.openFolder(folder);
            nameField.text = dialog.suggestedName;
        }
        function onReplaceAsked(question: string) {
            replaceQuestion.question = question;
            replaceQuestion.open();
        }
    }

    // Qt's own question of its file dialog, over the dialog.
    Popup {
        id: replaceQuestion

        property string question

        parent: dialog.hostItem
        modal: true
        dim: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        padding: 16
        width: Math.min(dialog.hostWidth - 2 * dialog.margin, 440)
        x: (dialog.hostWidth - width) / 2
        y: (dialog.hostHeight - height) / 2

        background: Rectangle {
            color: dialog.palette.window
            border.color: dialog.palette.mid
            border.width: 1
            radius: 8
        }

        ColumnLayout {
            objectName: "fileDialogReplaceQuestion"
            width: parent.width
            spacing: 16

            Label {
                objectName: "fileDialogReplaceText"
                Layout.fillWidth: true
                text: replaceQuestion.question
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                textFormat: Text.PlainText
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Item {
                    Layout.fillWidth: true
                }
                Button {
                    id: keepButton
                    objectName: "fileDialogReplaceNo"
                    text: dialog.texts.no
                    focus: true
                    onClicked: replaceQuestion.close()
                }
                Button {
                    objectName: "fileDialogReplaceYes"
                    text: dialog.texts.yes
                    onClicked: {
                        dialog.choice.replace();
                        replaceQuestion.close();
                    }
                }
            }
        }

        onOpened: keepButton.forceActiveFocus()
        // No, Escape, or the dialog answered: the typing goes on in the name.
        onClosed: {
            dialog.choice.keep();
            if (dialog.visible)
                nameField.forceActiveFocus();
        }
    }

    onOpened: {
        if (saving)
            nameField.forceActiveFocus();
        else
            entries.forceActiveFocus();
    }

    background: Rectangle {
        color: dialog.palette.window
        border.color: dialog.palette.mid
        border.width: 1
        radius: 8
    }

    ColumnLayout {
        objectName: "fileChooserDialog"
        anchors.fill: parent
        spacing: 0

        Label {
            objectName: "fileDialogTitle"
            Layout.fillWidth: true
            Layout.margins: 12
            text: dialog.title
            font.bold: true
            font.pixelSize: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 12
            spacing: 6

            ToolButton {
                id: upButton
                objectName: "fileDialogUp"
                text: "\u2191"
                // From the folder shown: the listing's parentFolder tells its
                // change only once the folder is listed, and at times not at all.
                readonly property url parentFolder: dialog.choice.parentOf(dialog.currentFolder)
                enabled: String(parentFolder).length > 0
                ToolTip.visible: hovered
                ToolTip.text: dialog.texts.parentFolder
                onClicked: dialog.openFolder(parentFolder)
                // Greyed out at the top folder, and read so.
                Accessible.ignored: true
                AccessibleControl {
                    objectName: "fileDialogUpAccessible"
                    anchors.fill: parent
                    Accessible.role: Accessible.Button
                    Accessible.name: dialog.texts.parentFolder
                    Accessible.onPressAction: dialog.openFolder(upButton.parentFolder)
                }
            }
            Label {
                objectName: "fileDialogFolder"
                Layout.fillWidth: true
                text: dialog.choice.displayPath(dialog.currentFolder)
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
            }
        }

        // The column heads, when there is room for columns.
        RowLayout {
            visible: dialog.wide
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.leftMargin: 42
            Layout.rightMargin: 20
            spacing: 12

            Label {
                Layout.fillWidth: true
                text: dialog.texts.name
                font.bold: true
                elide: Text.ElideRight
            }
            Label {
                Layout.preferredWidth: 90
                text: dialog.texts.size
                font.bold: true
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
            }
            Label {
                Layout.preferredWidth: 160
                text: dialog.texts.modified
                font.bold: true
                elide: Text.ElideRight
            }
        }

        ListView {
            id: entries
            objectName: "fileDialogList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 4
            clip: true
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            model: FolderListModel {
                id: folderModel
                folder: dialog.currentFolder
                nameFilters: dialog.choice.globsOf(filterBox.currentText)
                caseSensitive: false
                showDirsFirst: true
                sortCaseSensitive: false
            }

            delegate: ItemDelegate {
                id: entry
                required property int index
                required property string fileName
                required property url fileUrl
                required property double fileSize
                required property date fileModified
                required property bool fileIsDir

                readonly property string sizeText: fileIsDir ? "" : Qt.locale().formattedDataSize(fileSize)
                readonly property string dateText: Qt.formatDateTime(fileModified,
                                                                     Qt.locale().dateTimeFormat(Locale.ShortFormat))

                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                leftPadding: 12
                rightPadding: 20
                topPadding: 6
                bottomPadding: 6

                onClicked: {
                    if (fileIsDir) {
                        dialog.openFolder(fileUrl);
                        return;
                    }
                    entries.currentIndex = index;
                    if (dialog.saving)
                        nameField.text = fileName;
                    else
                        dialog.selectedFile = fileUrl;
                }
                onDoubleClicked: {
                    if (!fileIsDir)
                        dialog.accept();
                }

                contentItem: RowLayout {
                    spacing: 12

                    // A folder is a filled tab, a file an outlined sheet.
                    Item {
                        Layout.preferredWidth: 18
                        Layout.preferredHeight: 18
                        Layout.alignment: Qt.AlignVCenter

                        Rectangle {
                            anchors.centerIn: parent
                            width: entry.fileIsDir ? 18 : 14
                            height: entry.fileIsDir ? 14 : 18
                            radius: 2
                            color: entry.fileIsDir ? dialog.palette.mid : "transparent"
                            border.color: dialog.palette.dark
                            border.width: 1
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            Layout.fillWidth: true
                            text: entry.fileName
                            elide: Text.ElideMiddle
                            textFormat: Text.PlainText
                        }
                        // Narrow: size and date on a line of their own.
                        Label {
                            visible: !dialog.wide
                            Layout.fillWidth: true
                            text: entry.sizeText.length > 0 ? entry.sizeText + "  \u00b7  " + entry.dateText
                                                            : entry.dateText
                            font.pixelSize: 12
                            opacity: 0.75
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                        }
                    }
                    Label {
                        visible: dialog.wide
                        Layout.preferredWidth: 90
                        text: entry.sizeText
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideLeft
                        textFormat: Text.PlainText
                    }
                    Label {
                        visible: dialog.wide
                        Layout.preferredWidth: 160
                        text: entry.dateText
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: dialog.palette.mid
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            columns: dialog.wide ? 2 : 1
            columnSpacing: 12
            rowSpacing: dialog.wide ? 8 : 4

            Label {
                visible: dialog.saving
                text: dialog.texts.fileName
                textFormat: Text.PlainText
            }
            TextField {
                id: nameField
                objectName: "fileDialogName"
                visible: dialog.saving
                Layout.fillWidth: true
                text: dialog.suggestedName
                selectByMouse: true
                onAccepted: dialog.accept()
            }
            Label {
                text: dialog.texts.fileType
                textFormat: Text.PlainText
            }
            ComboBox {
                id: filterBox
                objectName: "fileDialogFilter"
                Layout.fillWidth: true
                model: dialog.nameFilters
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 12
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "fileDialogCancel"
                text: dialog.texts.cancel
                onClicked: dialog.choice.reject()
            }
            Button {
                id: acceptButton
                objectName: "fileDialogAccept"
                text: dialog.saving ? dialog.texts.save : dialog.texts.open
                highlighted: true
                enabled: dialog.saving ? nameField.text.trim().length > 0 : String(dialog.selectedFile).length > 0
                onClicked: dialog.accept()
                // Greyed out until there is a name or a file, and read so.
                Accessible.ignored: true
                AccessibleControl {
                    objectName: "fileDialogAcceptAccessible"
                    anchors.fill: parent
                    Accessible.role: Accessible.Button
                    Accessible.name: acceptButton.text
                    Accessible.onPressAction: dialog.accept()
                }
            }
        }
    }
}
