pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmor
import Velmor.L10n
import Velmor.DesignSystem
import Velmor.Navigation
import Velmor.Home
import Velmor.Onboarding

// The root view: the app window, its first screen (chosen once, at start-up,
// from the settings) and the app-wide toast above every screen and sheet.
ApplicationWindow {
    id: window

    required property RootController root

    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: S.app_name
    color: DSTheme.colors.background

    // Every press in the window, for menus that open at the finger.
    PointerTracker { window: window }

    AppNavigator {
        id: navigator
        anchors.fill: parent
        initialItem: window.root.showOnboarding ? onboardingPage : homePage
    }

    Component {
        id: homePage
        HomePage {}
    }
    Component {
        id: onboardingPage
        OnboardingPage {
            // onboarding replaces its own route; the root view is not rebuilt
            onFinished: navigator.replace(null, homePage)
        }
    }

    // The one toast of the app, above every route, sheet and dialog.
    DSToastHost {}
}
