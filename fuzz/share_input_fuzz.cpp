// What velmor-share does with its input before a window shows, the Qt-free
// part: arguments and standard input are checked for UTF-8 (a bad byte is
// named in a message), the pieces are trimmed into a draft, counted (also
// split as a long draft is between the editor and the rest), and encoded as
// an inbox file, which decodes to the same text.
//
// Input: arguments separated by NUL bytes; the piece after the last NUL is
// standard input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/inbox_file.h"
#include "base/unicode_text.h"
#include "dropquill/core/draft_rest.h"
#include "dropquill/core/share_draft.h"
#include "extension_shared/dot_inbox_writer.h"
#include "fuzz_support.h"

using namespace velmor;

namespace {

// Whether the piece is UTF-8; for one that is not, the message naming its
// first bad byte is made, as the program prints it.
bool acceptUtf8(std::string_view piece) {
  const auto bad = firstInvalidUtf8(piece);
  if (!bad) return true;
  if (*bad >= piece.size()) fuzz::fail("the first bad byte lies outside the text");
  if (isValidUtf8(piece)) fuzz::fail("a bad byte in valid UTF-8");
  if (invalidUtf8Message(piece, *bad).empty()) fuzz::fail("an empty message for a bad byte");
  return false;
}

bool isLink(std::string_view text) { return text.find("://") != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::bytesOf(data, size);
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t nul = input.find('\0'); nul != std::string_view::npos; nul = input.find('\0', start)) {
    pieces.push_back(input.substr(start, nul - start));
    start = nul + 1;
  }
  const std::string_view standardInput = input.substr(start);
  if (static_cast<std::int64_t>(standardInput.size()) > kMaxDotTextBytes) return 0;

  // The first argument stands for a title, links for URLs, the rest (and
  // standard input) for texts.
  std::vector<std::string> titles, texts, links;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!acceptUtf8(pieces[i])) return 0;
    std::string trimmed = trimUnicode(pieces[i]);
    if (trimmed.empty()) continue;
    if (i == 0) {
      titles.push_back(std::move(trimmed));
    } else if (isLink(trimmed)) {
      links.push_back(std::move(trimmed));
    } else {
      texts.push_back(std::move(trimmed));
    }
  }
  if (!acceptUtf8(standardInput)) return 0;
  if (std::string trimmed = trimUnicode(standardInput); !trimmed.empty()) texts.insert(texts.begin(), trimmed);

  const std::string draft = dropquill::composeDraft(titles, texts, links);
  const std::size_t count = dropquill::characterCount(draft);
  if (count > draft.size()) fuzz::fail("more characters than bytes", draft);
  if (!isValidUtf8(draft)) fuzz::fail("the draft is not UTF-8", draft);
  // Split as a long draft is between the editor and the rest (at small
  // bounds, so that short inputs split too), the two count as the whole,
  // also after the first piece is typed into the editor's part.
  const std::size_t cut = dropquill::editorCut(draft, 8, 16);
  if (cut > draft.size()) fuzz::fail("a cut beyond the draft", draft);
  const dropquill::DraftRest rest(draft.substr(cut));
  const std::string editorPart = draft.substr(0, cut);
  for (const std::string& start : {editorPart, editorPart + std::string(pieces.empty() ? "" : pieces.front())}) {
    if (rest.characterCountAfter(start) != dropquill::characterCount(start + rest.bytes())) {
      fuzz::fail("the split draft counts otherwise than the whole", start + rest.bytes());
    }
    if (rest.blankAfter(start) != isBlank(start + rest.bytes())) fuzz::fail("the split draft blank otherwise", draft);
  }

  if (isBlank(draft)) {
    if (!titles.empty() || !texts.empty() || !links.empty()) fuzz::fail("a blank draft from pieces that are not");
    return 0;
  }

  const std::string file = DotInboxWriter::encode("00000000-0000-4000-8000-000000000000", trimUnicode(draft),
                                                  DotInboxWriter::formatCreateTime(0), "share");
  const auto decoded = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
  if (!decoded.is_object() || !decoded.contains("content") || decoded["content"] != trimUnicode(draft)) {
    fuzz::fail("the inbox file does not decode to the draft", file);
  }
  return 0;
}
