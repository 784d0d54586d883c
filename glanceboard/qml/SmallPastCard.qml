import QtQuick
import Velmor.Glanceboard

// The small home-screen card.
PastCard {
    textSize: 14
    lineSpacing: 1.57
    lineLimit: 4
    pictureOnTop: true
    footerLabel: controller.shortDate
    footerPictureHeight: 0
    buttonSize: 26
}
