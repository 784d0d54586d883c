import QtQuick

// The top of the detail list, holding the item the page hands it (the thread
// and the related dots). The list makes it from this file, and the file is
// not bound (no ComponentBehavior pragma): Qt 6.4's ListView creates its
// header outside the creation context that a bound component requires, so
// the content is declared in the page and only moves in here.
Item {
    id: slot

    property Item content: null

    width: content ? content.x + content.width : 0
    height: content ? content.height : 0

    onContentChanged: {
        if (content)
            content.parent = slot
    }
}
