/*
 * Builds the LoadError values that loads fail with, and serves a ValueItemProvider's single value.
 * invalidUtf8 and tooLarge start from failed's English description, then add the kind and, for bad
 * UTF-8, the offending byte. loadItem completes before returning.
 */
#include "extension_context/extension_context.h"

#include "base/unicode_text.h"

namespace velmor::platform {

LoadError LoadError::failed(QString description) {
  LoadError error;
  error.description = std::move(description);
  return error;
}

LoadError LoadError::invalidUtf8(std::string_view bytes, std::size_t index) {
  LoadError error = failed(QString::fromStdString(invalidUtf8Message(bytes, index)));
  error.kind = Kind::InvalidUtf8;
  error.index = index;
  // index must lie inside bytes; it is read without a bounds check.
  error.byte = static_cast<unsigned char>(bytes[index]);
  return error;
}

LoadError LoadError::tooLarge(std::int64_t maxBytes) {
  LoadError error = failed(QStringLiteral("The text holds more than %1 bytes.").arg(maxBytes));
  error.kind = Kind::TooLarge;
  return error;
}

void ValueItemProvider::loadItem(ItemType type, Completion done) {
  if (type != type_) {
    done({}, LoadError::failed(QStringLiteral("The item does not hold the requested type.")));
    return;
  }
  done(value_, std::nullopt);
}

}  // namespace velmor::platform
