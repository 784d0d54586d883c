import QtQuick
import QtQuick.Controls.Basic
import Velmor
import Velmor.L10n

// The home list: every dot outside the Trash, newest first.
Page {
    id: page
    objectName: "homePage"
    background: Rectangle { color: DSTheme.colors.background }

    header: Label {
        text: S.app_name
        textFormat: Text.PlainText
        padding: 20
        font.pixelSize: 28
        font.weight: Font.Bold
        color: DSTheme.colors.ink
    }

    Label {
        anchors.centerIn: parent
        visible: ActiveMemosProvider.hasValue && ActiveMemosProvider.count === 0
        text: S.home_empty_title
        textFormat: Text.PlainText
        color: DSTheme.colors.inkSecondary
    }

    ListView {
        id: list
        objectName: "homeList"
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        model: HomeListModel {}
        delegate: Label {
            required property string content
            width: list.width
            text: content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 6
            elide: Text.ElideRight
            font.pixelSize: 16
            color: DSTheme.colors.ink
        }
    }
}
