import QtQuick
import Velmor.Glanceboard

// The medium home-screen card.
PastCard {
    textSize: 16
    lineSpacing: 1.625
    lineLimit: 4
    pictureOnTop: false
    footerLabel: controller.dateLabel
    footerPictureHeight: 15
    buttonSize: 28
}
