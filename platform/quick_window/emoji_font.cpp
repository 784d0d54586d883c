#include "quick_window/emoji_font.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>

namespace velmor::platform {

QString colourEmojiFamily() {
  if (!QGuiApplication::instance()) return {};
  static const QString family = [] {
    // Without an emoji font, fontconfig answers "emoji" with its default
    // face, which has no 🙂.
    const QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("emoji")));
    return font.supportsCharacter(U'\U0001F642') ? font.familyName() : QString();
  }();
  return family;
}

void preferColourEmoji() {
  const QString emoji = colourEmojiFamily();
  if (emoji.isEmpty()) return;
  QFont font = QGuiApplication::font();
  // The family as fontconfig resolved it: a generic name ("Sans Serif") in
  // a list is no face, and the emoji family would then draw every digit.
  const QString family = QFontInfo(font).family();
  if (family == emoji) return;
  font.setFamilies({family, emoji});
  QGuiApplication::setFont(font);
}

}  // namespace velmor::platform
