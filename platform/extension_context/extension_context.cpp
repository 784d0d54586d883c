#include "extension_context/extension_context.h"

namespace velmor::platform {

void ValueItemProvider::loadItem(ItemType type, Completion done) {
  if (type != type_) {
    done({}, QStringLiteral("The item does not hold the requested type."));
    return;
  }
  done(value_, {});
}

}  // namespace velmor::platform
