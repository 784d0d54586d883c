#include "dropquill/core/share_draft.h"

#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dropquill/tests/joining_texts.h"

namespace velmor::dropquill {
namespace {

struct DraftCase {
  const char* name;
  std::vector<std::string> titles, texts, links;
  std::string draft;
};

TEST(ShareDraft, ComposesFromTheFirstTitleTextAndLink) {
  const std::vector<DraftCase> cases = {
      {"text starts with the title", {"Weekly notes"}, {"Weekly notes from Monday"}, {}, "Weekly notes from Monday"},
      {"title equal to the text", {"Buy milk"}, {"Buy milk"}, {}, "Buy milk"},
      {"title and another text", {"Weekly notes"}, {"Buy milk"}, {}, "Weekly notes\nBuy milk"},
      {"title and link (a web page)", {"A page"}, {}, {"https://example.org/a/b"}, "A page\nhttps://example.org/a/b"},
      {"title, text and link", {"T"}, {"body"}, {"https://x.org/"}, "T\nbody\nhttps://x.org/"},
      {"text holding the link", {}, {"see https://x.org/p here"}, {"https://x.org/p"}, "see https://x.org/p here"},
      {"title holding the link", {"https://x.org/p"}, {}, {"https://x.org/p"}, "https://x.org/p"},
      {"link alone", {}, {}, {"https://x.org/"}, "https://x.org/"},
      {"two links: the first counts", {}, {}, {"https://a.org/", "https://b.org/"}, "https://a.org/"},
      {"later titles and texts are ignored", {"T1", "T2"}, {"x1", "x2"}, {}, "T1\nx1"},
      {"the title test is case-sensitive", {"notes"}, {"Notes here"}, {}, "notes\nNotes here"},
      {"nothing", {}, {}, {}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(composeDraft(c.titles, c.texts, c.links), c.draft) << c.name;
  }
}

TEST(ShareDraft, CountsUserPerceivedCharactersOfTheTrimmedText) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0},
      {" \n\t ", 0},
      {"\xEF\xBB\xBF", 0},  // U+FEFF alone is blank
      {"\xE3\x80\x80"
       "ab"
       "\xC2\xA0",
       2},                // ideographic space and NBSP trimmed
      {"  a b\nc  ", 5},  // inner white space and line breaks count
      // family: man, ZWJ, woman, ZWJ, girl: one character of five code points
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 1},
      {"e\xCC\x81", 1},                         // e + combining acute
      {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 1},  // a flag of two regional indicators
  };
  for (const auto& [text, count] : cases) {
    EXPECT_EQ(characterCount(text), count) << text;
  }
}

// The characters of the text, by the break iterator alone.
std::size_t iteratorCount(const std::string& utf8) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  it->setText(text);
  std::size_t count = 0;
  for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) ++count;
  return count;
}

// Long runs of ASCII are counted without the break iterator: the count is
// still the iterator's, with characters that join others, CR and LF at
// either end of a run and CR LF inside it.
TEST(ShareDraft, CountsLongRunsOfAsciiAsTheBreakIteratorDoes) {
  std::mt19937 random(58);
  for (int round = 0; round < 5000; ++round) {
    const std::string text = testing::joinedPieces(random);
    ASSERT_EQ(graphemeCount(text), iteratorCount(text)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace velmor::dropquill
