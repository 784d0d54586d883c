// Short texts that a count of user-perceived characters can get wrong where
// they meet: characters that join what stands before or after them (marks,
// joiners, regional indicators, prepended signs, Hangul jamo, Indic
// conjuncts, CR LF), white space, and runs of ASCII long enough to be
// counted a byte a character.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace velmor::testing {

inline const std::vector<std::string>& joiningPieces() {
  static const std::vector<std::string> pieces = {
      std::string(70, 'a'),
      std::string(70, 'a') + "\r\n",
      "\r\n" + std::string(70, 'a'),
      std::string(33, 'b') + "\r\n" + std::string(33, 'c'),
      "a",
      " ",
      "\n",
      "\r",
      "\t",
      "\x01",
      "\xCC\x81" /* U+0301 */,
      "\xE2\x80\x8D" /* ZWJ */,
      "\xF0\x9F\x91\xA9" /* woman */,
      "\xF0\x9F\x87\xA9" /* RI D */,
      "\xF0\x9F\x87\xAA" /* RI E */,
      "\xD8\x80" /* U+0600 prepended */,
      "\xE4\xB8\xAD" /* 中 */,
      "\xE3\x80\x80" /* U+3000 */,
      "\xEF\xBB\xBF" /* U+FEFF */,
      "\xE0\xA4\x95" /* KA */,
      "\xE0\xA5\x8D" /* virama */,
      "\xE0\xA4\xBF" /* vowel sign I */,
      "\xE1\x84\x80" /* L */,
      "\xE1\x85\xA1" /* V */,
      "\xEA\xB0\x80" /* LV */,
      "\xF0\x9F\x8F\xBD" /* skin tone */,
  };
  return pieces;
}

// Up to six of the pieces, drawn by `random`.
inline std::string joinedPieces(std::mt19937& random) {
  const auto& pieces = joiningPieces();
  std::string out;
  for (int n = static_cast<int>(random() % 7); n > 0; --n) out += pieces[random() % pieces.size()];
  return out;
}

}  // namespace velmor::testing
