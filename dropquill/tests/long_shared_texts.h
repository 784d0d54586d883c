// Long texts as users share them, in the shapes that weigh differently on a
// text editor: one paragraph of words, many short lines, and Chinese with
// neither a space nor a line break.
#pragma once

#include <cstddef>
#include <string>

namespace velmor::testing {

enum class TextShape { Paragraph, Lines, Chinese };

inline const char* shapeName(TextShape shape) {
  switch (shape) {
    case TextShape::Paragraph:
      return "one paragraph";
    case TextShape::Lines:
      return "short lines";
    case TextShape::Chinese:
      return "Chinese without spaces";
  }
  return "";
}

// A text of the shape of at most `bytes` UTF-8 bytes (within a line of
// them), ending in a character that is not white space.
inline std::string longSharedText(TextShape shape, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + 64);
  switch (shape) {
    case TextShape::Paragraph:
      while (out.size() + 40 < bytes) out += "lorem ipsum dolor sit amet consectetur ";
      out += "end";
      break;
    case TextShape::Lines:
      for (int line = 1; out.size() + 40 < bytes; ++line) out += "line " + std::to_string(line) + " of a long log\n";
      out += "end";
      break;
    case TextShape::Chinese:
      // 中文文本没有空格也没有换行一直写下去 (18 characters of 3 bytes), then 。
      while (out.size() + 54 < bytes) {
        out +=
            "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\x9C\xAC\xE6\xB2\xA1\xE6\x9C\x89\xE7\xA9\xBA\xE6\xA0\xBC\xE4\xB9"
            "\x9F\xE6\xB2\xA1\xE6\x9C\x89\xE6\x8D\xA2\xE8\xA1\x8C\xE4\xB8\x80\xE7\x9B\xB4\xE5\x86\x99\xE4\xB8\x8B\xE5"
            "\x8E\xBB";
      }
      out += "\xE3\x80\x82";
      break;
  }
  return out;
}

}  // namespace velmor::testing
