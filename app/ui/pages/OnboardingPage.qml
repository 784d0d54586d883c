import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmor
import Velmor.L10n

// First-run introduction; "finished" once the user starts.
Page {
    id: page
    objectName: "onboardingPage"
    signal finished()
    background: Rectangle { color: DSTheme.colors.background }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
        Label {
            Layout.fillWidth: true
            text: S.onboarding_title_1
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 28
            font.weight: Font.Bold
            color: DSTheme.colors.ink
        }
        Label {
            Layout.fillWidth: true
            text: S.onboarding_body_1
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: DSTheme.colors.inkSecondary
        }
        Button {
            Layout.fillWidth: true
            text: S.onboarding_cta_start
            onClicked: {
                if (SettingsNotifier.tryCompleteOnboarding())
                    page.finished()
            }
        }
    }
}
