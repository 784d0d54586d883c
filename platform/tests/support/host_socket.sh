# Sourced by the tests that look at the running app's socket. Each store has
# its own: "<runtime folder>/velmor/store-<key>/host", the key being the first
# 16 hex digits of the SHA-256 of the store folder's path.

# Prints the socket's path for the store that XDG_DATA_HOME and
# VELMOR_APP_GROUP_ROOT name, in the runtime folder `$1` (default
# XDG_RUNTIME_DIR).
velmor_socket() {
  local runtime=${1:-$XDG_RUNTIME_DIR} root key
  root=${VELMOR_APP_GROUP_ROOT:-$XDG_DATA_HOME/velmor/AppGroups}
  key=$(printf '%s' "$root/group.brisvander.velmor.past" | sha256sum | cut -c1-16)
  printf '%s/velmor/store-%s/host\n' "$runtime" "$key"
}
