import QtQuick
import Velmor.Glanceboard

// The large home-screen card.
PastCard {
    textSize: 18
    lineSpacing: 1.66
    lineLimit: 10
    pictureOnTop: false
    footerLabel: controller.dateLabel
    footerPictureHeight: 16
    buttonSize: 32
}
