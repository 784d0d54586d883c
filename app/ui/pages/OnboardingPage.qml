import QtQuick
import QtQuick.Controls.Basic
import Velmor
import Velmor.L10n
import "../../ds"
import "../../ds/components"

// The first-run guide: four pages and one button that ends it on every page.
// "finished" once the guide is marked as seen; the root view then replaces
// this page with the home screen.
Page {
    id: page
    objectName: "onboardingPage"
    signal finished()
    // The language of the screen's locale picks the pictures.
    property string languageCode: DateFormat.locale.split("_")[0]
    background: Rectangle { color: DSContext.ds.surface }

    OnboardingController {
        id: guide
        onFinished: page.finished()
    }

    readonly property var slides: [
        {title: S.onboarding_title_1, body: S.onboarding_body_1},
        {title: S.onboarding_title_1, body: S.onboarding_body_1},
        {title: S.onboarding_title_2, body: S.onboarding_body_2},
        {title: S.onboarding_title_3, body: S.onboarding_body_3}
    ]

    ListView {
        id: pages
        objectName: "onboardingPages"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 280
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: 4
        onCurrentIndexChanged: guide.pageChanged(currentIndex)
        delegate: Item {
            required property int index
            width: pages.width
            height: pages.height
            Column {
                anchors.centerIn: parent
                width: parent.width - (index === 0 ? 80 : 56)
                spacing: 0
                DSSvg {
                    visible: index === 0
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "record_share_header"
                    width: 48; height: 28
                    color: DSContext.ds.ink
                    semanticLabel: S.app_name
                }
                Image {
                    visible: index > 0
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 280)
                    height: visible ? Math.min(280, pages.height - 200) : 0
                    fillMode: Image.PreserveAspectFit
                    sourceSize: Qt.size(560, 560)
                    source: index > 0 ? guide.guideAsset(index, DSContext.ds.isDark, page.languageCode) : ""
                }
                Item { width: 1; height: index === 0 ? 28 : 24 }
                DSText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.slides[index].title
                    textStyle: index === 0 ? DSFont.plain(DSContext.ds.ink, 500, 20, 1.45) : DSFont.title(DSContext.ds.ink, 20)
                }
                Item { width: 1; height: index === 0 ? 10 : 8 }
                DSText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.slides[index].body
                    textStyle: DSFont.body(DSContext.ds.inkSecondary, 14, {height: 1.5})
                }
            }
        }
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 32; rightMargin: 32; bottomMargin: 24 }
        height: 40
        SquishButton {
            objectName: "onboardingButton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: label.implicitWidth + 8
            height: label.implicitHeight + 16
            pressedScale: 0.97
            semanticLabel: label.text
            tapAction: function() {
                DSHaptics.light()
                guide.finish()
            }
            DSText {
                id: label
                anchors.centerIn: parent
                text: guide.lastPage ? S.onboarding_cta_start : S.common_skip
                textStyle: guide.lastPage ? DSFont.body(DSContext.ds.accent, 16, {weight: 600})
                                          : DSFont.body(DSContext.ds.inkSecondary, 16, {weight: 400})
            }
        }
        Row {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            Repeater {
                model: 4
                delegate: Item {
                    required property int index
                    width: 18; height: 24
                    Rectangle {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: 8; height: 8; radius: 4
                        color: index === guide.page ? DSContext.ds.ink : DSContext.ds.inkTertiary
                    }
                    TapHandler { onTapped: pages.currentIndex = index }
                }
            }
        }
    }
}
