#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The share window's text rules, Qt-free: the draft composed from what was
// shared, and the character count shown above the editor. Texts are UTF-8.
namespace velmor::dropquill {

// The draft from the collected titles, texts and links (each already trimmed,
// none empty): only the first of each list counts. A title the text contains
// is dropped; otherwise the title comes first, then a text that differs from
// it; a link neither of them holds goes on a line of its own at the end.
// The lists are taken (moved in, a draft of one part is that part).
std::string composeDraft(std::vector<std::string> titles, std::vector<std::string> texts,
                         std::vector<std::string> links);

// The number of user-perceived characters (extended grapheme clusters) of
// the text trimmed of Unicode white space at both ends.
std::size_t characterCount(std::string_view utf8);

// The number of user-perceived characters of the text as it is.
std::size_t graphemeCount(std::string_view utf8);

}  // namespace velmor::dropquill
