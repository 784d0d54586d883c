/*
 * Implements the fuzz helpers. Each ScratchDir creates a unique folder with mkdtemp and deletes it
 * recursively when destroyed, writeFile stores bytes in such a folder, and fail reports a broken
 * property and then aborts.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace velmor::fuzz {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmor-fuzz-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer and is
  // taken through data().
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // Removal errors go into the error_code and are dropped, so the destructor never throws.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing surfaces write errors before the stream closes, and any such error ends the run
  // through fail.
  if (!out.flush()) fail("cannot write", path);
}

void fail(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "fuzz property failed: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    // Details are capped at 400 bytes, and a cut one gets a trailing ellipsis.
    const std::size_t shown = detail.size() < 400 ? detail.size() : 400;
    std::fprintf(stderr, "  %.*s%s\n", static_cast<int>(shown), detail.data(), shown < detail.size() ? "…" : "");
  }
  std::abort();
}

}  // namespace velmor::fuzz
