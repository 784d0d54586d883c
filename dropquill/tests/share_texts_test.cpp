#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "base/inbox_file.h"
#include "dropquill/core/share_texts.h"
#include "dropquill/core/share_window_bound.h"

namespace velmor::dropquill {
namespace {

TEST(ShareTextsTest, EveryLanguageHasEveryKeyTranslated) {
  EXPECT_THAT(extensionTableProblems(shareTextTables(), shareTextsSameAsEnglish()), ::testing::IsEmpty());
}

// The refusals state the bounds the window and the writer apply, in every
// language.
TEST(ShareTextsTest, TheRefusalsNameTheBoundsInForce) {
  const std::string windowKiB = std::to_string(kMaxShareWindowTextBytes / 1024);
  const std::string textMiB = std::to_string(kMaxDotTextBytes / (1024 * 1024));
  for (const LanguageTexts& language : shareTextTables()) {
    SCOPED_TRACE(language.localeName);
    const std::string tooLong = extensionText(shareTextTables(), "share_too_long", language.localeName);
    const std::string tooLarge = extensionText(shareTextTables(), "share_too_large", language.localeName);
    EXPECT_THAT(tooLong, ::testing::HasSubstr(windowKiB));
    EXPECT_THAT(tooLong, ::testing::HasSubstr(textMiB));
    EXPECT_THAT(tooLarge, ::testing::HasSubstr(textMiB));
  }
  EXPECT_THAT(extensionText(shareTextTables(), "share_too_long", "en"),
              ::testing::HasSubstr("(at most " + windowKiB + " KiB)"));
}

}  // namespace
}  // namespace velmor::dropquill
