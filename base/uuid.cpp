#include "base/uuid.h"

#include <uuid/uuid.h>

namespace velmor {

namespace {

// Stamps the version nibble and the RFC 4122 variant. libuuid already sets
// both; the check guards against a build that hands back another kind.
void ensureVersion(uuid_t id, unsigned version) {
  id[6] = static_cast<unsigned char>((id[6] & 0x0F) | (version << 4));
  id[8] = static_cast<unsigned char>((id[8] & 0x3F) | 0x80);
}

std::string unparse(const uuid_t id) {
  char text[37];
  uuid_unparse_lower(id, text);
  return std::string(text, 36);
}

}  // namespace

std::string newTimeUuid() {
  uuid_t id;
  uuid_generate_time(id);
  if (uuid_type(id) != UUID_TYPE_DCE_TIME || uuid_variant(id) != UUID_VARIANT_DCE) {
    ensureVersion(id, 1);
  }
  return unparse(id);
}

std::string newRandomUuid() {
  uuid_t id;
  uuid_generate_random(id);
  if (uuid_type(id) != UUID_TYPE_DCE_RANDOM || uuid_variant(id) != UUID_VARIANT_DCE) {
    ensureVersion(id, 4);
  }
  return unparse(id);
}

}  // namespace velmor
