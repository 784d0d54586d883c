#pragma once

#include <QString>

namespace velmor::platform {

// The family of the desktop's colour emoji font: the one fontconfig gives for
// "emoji" when it draws an emoji (the setup installs Noto Color Emoji); empty
// when none is installed. Asked once, after the QGuiApplication is made.
//
// Qt 6.4 takes each character from the first family of a font's list that
// has it, emoji or not: a family that should draw emoji in colour has to come
// before any other fallback (the CJK faces have monochrome ⚽ and 🆗, DejaVu
// Sans most smileys), right after the text's own family.
QString colourEmojiFamily();

// Makes the application's font (the system's, which texts without a family of
// their own use) its family followed by the colour emoji family. Every windowed
// program calls it right after making its QGuiApplication.
void preferColourEmoji();

}  // namespace velmor::platform
