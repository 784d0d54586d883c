// Texts of every shape that weighs differently on an editor, of a given
// size: short lines, prose in paragraphs, one line without a break, Chinese
// without spaces, combining marks with joined emoji, and right-to-left.
#pragma once

#include <cstddef>
#include <string>

namespace velmor::bench {

enum class EditorShape { Lines, Prose, OneLine, Chinese, Marks, RightToLeft };
constexpr int kEditorShapes = 6;

inline const char* editorShapeName(EditorShape shape) {
  switch (shape) {
    case EditorShape::Lines:
      return "short lines";
    case EditorShape::Prose:
      return "prose paragraphs";
    case EditorShape::OneLine:
      return "one line without a break";
    case EditorShape::Chinese:
      return "Chinese without spaces";
    case EditorShape::Marks:
      return "combining marks and joined emoji";
    case EditorShape::RightToLeft:
      return "right-to-left";
  }
  return "";
}

// A text of the shape of at most `bytes` UTF-8 bytes (within one unit of it).
inline std::string editorText(EditorShape shape, std::size_t bytes) {
  std::string unit;
  switch (shape) {
    case EditorShape::Lines:
      unit = "a short line of a long log\n";
      break;
    case EditorShape::Prose:
      for (int i = 0; i < 12; ++i) unit += "The quick brown fox jumps over the lazy dog, and #tags come along. ";
      unit += "\n\n";
      break;
    case EditorShape::OneLine:
      unit = "words one after another without a line break ";
      break;
    case EditorShape::Chinese:
      // 中文文本没有空格也没有换行一直写下去
      unit =
          "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\x9C\xAC\xE6\xB2\xA1\xE6\x9C\x89\xE7\xA9\xBA\xE6\xA0\xBC\xE4\xB9"
          "\x9F\xE6\xB2\xA1\xE6\x9C\x89\xE6\x8D\xA2\xE8\xA1\x8C\xE4\xB8\x80\xE7\x9B\xB4\xE5\x86\x99\xE4\xB8\x8B\xE5"
          "\x8E\xBB";
      break;
    case EditorShape::Marks:
      // e with an acute and a grave, a family of three joined, a flag, a space
      unit =
          "e\xCC\x81\xCC\x80 \xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 "
          "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA ";
      break;
    case EditorShape::RightToLeft:
      // שלום עולם and مرحبا بالعالم, a line each
      unit =
          "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D "
          "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85\n";
      break;
  }
  std::string out;
  out.reserve(bytes);
  while (out.size() + unit.size() <= bytes) out += unit;
  if (out.empty()) out = unit;
  return out;
}

}  // namespace velmor::bench
