#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "base/inbox_file.h"
#include "dropquill/core/share_texts.h"

namespace velmor::dropquill {
namespace {

TEST(ShareTextsTest, EveryLanguageHasEveryKeyTranslated) {
  EXPECT_THAT(extensionTableProblems(shareTextTables(), shareTextsSameAsEnglish()), ::testing::IsEmpty());
}

// The refusal of a text too large states the bound of a dot in every
// language, and the line under a long draft's start says how many
// characters follow.
TEST(ShareTextsTest, TheRefusalNamesTheBoundAndTheRestItsCount) {
  const std::string textMiB = std::to_string(kMaxDotTextBytes / (1024 * 1024));
  for (const LanguageTexts& language : shareTextTables()) {
    SCOPED_TRACE(language.localeName);
    EXPECT_THAT(extensionText(shareTextTables(), "share_too_large", language.localeName),
                ::testing::HasSubstr(textMiB));
    const std::string rest = extensionText(shareTextTables(), "share_rest", language.localeName);
    EXPECT_EQ(rest.find("{count}"), rest.rfind("{count}"));
    EXPECT_NE(rest.find("{count}"), std::string::npos);
  }
}

}  // namespace
}  // namespace velmor::dropquill
