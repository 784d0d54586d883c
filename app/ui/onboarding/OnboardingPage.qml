pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Onboarding

// The first-run guide: four pages and one button that ends it on every page.
// "finished" once the guide is marked as seen; the root view then replaces
// this page with the home screen.
Page {
    id: page
    objectName: "onboardingPage"
    signal finished()
    // The language of the screen's locale picks the pictures.
    property string languageCode: DateFormat.locale.split("_")[0]
    readonly property alias currentPage: guide.page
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

    // A dot tap glides to its page; the pages passed on the way count as
    // page changes, as they do while swiping.
    function goToPage(index) {
        jump.stop()
        const target = pages.originX + index * pages.width
        if (Math.abs(pages.contentX - target) < 0.5) {
            pages.currentIndex = index
            return
        }
        jump.targetIndex = index
        jump.from = pages.contentX
        jump.to = target
        jump.start()
    }

    // Left and Right turn the pages as a swipe does; a key pressed while the
    // pages still glide counts from the page they glide to.
    function turnPage(step) {
        const from = jump.running ? jump.targetIndex : guide.page
        const to = Math.max(0, Math.min(3, from + step))
        if (to !== from)
            goToPage(to)
    }
    Shortcut {
        sequence: "Left"
        enabled: page.StackView.status === StackView.Active
        onActivated: page.turnPage(-1)
    }
    Shortcut {
        sequence: "Right"
        enabled: page.StackView.status === StackView.Active
        onActivated: page.turnPage(1)
    }

    NumberAnimation {
        id: jump
        property int targetIndex: 0
        target: pages
        property: "contentX"
        duration: 280
        easing.type: Easing.OutCubic
        onFinished: pages.currentIndex = targetIndex
    }

    ListView {
        id: pages
        objectName: "onboardingPages"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top; bottomMargin: 12 }
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 280
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: 4
        // The page is the one that fills most of the view, while it moves too.
        onContentXChanged: {
            if (width > 0 && !relayout)
                guide.pageChanged(Math.max(0, Math.min(3, Math.round((contentX - originX) / width))))
        }
        onDraggingChanged: if (dragging) jump.stop()
        // The view keeps its offset when the window is resized: put the
        // page back in place once the pages have their new width; moving
        // there is no page change.
        property bool relayout: false
        onWidthChanged: {
            jump.stop()
            relayout = true
            Qt.callLater(keepPage) // qmllint disable type
        }
        function keepPage() {
            forceLayout()
            currentIndex = guide.page
            positionViewAtIndex(guide.page, ListView.Beginning)
            relayout = false
        }
        delegate: Item {
            id: slide
            required property int index
            readonly property bool intro: index === 0
            width: pages.width
            height: pages.height
            Column {
                id: column
                anchors.centerIn: parent
                width: parent.width - (slide.intro ? 80 : 56)
                spacing: 0
                DSSvg {
                    visible: slide.intro
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "record_share_header"
                    width: 48; height: 28
                    color: DSContext.ds.ink
                    semanticLabel: S.app_name
                }
                Image {
                    objectName: "guidePicture"
                    visible: !slide.intro
                    width: parent.width
                    // At most 280 high; gives way to the texts on a short window.
                    height: Math.max(0, Math.min(280, slide.height - gap.height - title.implicitHeight
                                                             - gap2.height - body.implicitHeight))
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: 560
                    sourceSize.height: 560
                    source: slide.intro ? "" : guide.guideAsset(slide.index, DSContext.ds.isDark, page.languageCode)
                }
                Item { id: gap; width: 1; height: slide.intro ? 28 : 24 }
                DSText {
                    id: title
                    objectName: "slideTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.slides[slide.index].title
                    textStyle: slide.intro ? DSFont.plain(DSContext.ds.ink, 500, 20, 1.45) : DSFont.title(DSContext.ds.ink, 20)
                }
                Item { id: gap2; width: 1; height: slide.intro ? 10 : 8 }
                DSText {
                    id: body
                    objectName: "slideBody"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.slides[slide.index].body
                    textStyle: DSFont.body(DSContext.ds.inkSecondary, 14, {height: 1.5})
                }
            }
        }
    }

    Item {
        id: bar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 32; rightMargin: 32; bottomMargin: 24 }
        height: Math.max(button.height, 8)
        SquishButton {
            id: button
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
                objectName: "onboardingButtonLabel"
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
                    id: dot
                    required property int index
                    objectName: "onboardingDot" + dot.index
                    // 10 free before each dot, part of its tap area
                    width: 18; height: 24
                    Rectangle {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: 8; height: 8; radius: 4
                        color: dot.index === guide.page ? DSContext.ds.ink : DSContext.ds.inkTertiary
                    }
                    TapHandler { onTapped: page.goToPage(dot.index) }
                }
            }
        }
    }
}
