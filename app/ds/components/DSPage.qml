import QtQuick
import QtQuick.Controls.Basic

// A screen: its app bar (a DSAppBar) over its content. The bar keeps its
// room while a page stack covers the screen: as a Page's header it would
// give that room to the content whenever the page is hidden, and a list
// scrolled to its end would come back scrolled up by the bar's height.
Page {
    id: page

    property Item appBar: null

    topPadding: appBar ? appBar.implicitHeight : 0

    onAppBarChanged: {
        if (!appBar) return
        appBar.parent = page
        appBar.z = 1
        appBar.width = Qt.binding(() => page.width)
    }
}
