#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dropquill/core/share_texts.h"

namespace velmor::dropquill {
namespace {

TEST(ShareTextsTest, EveryLanguageHasEveryKeyTranslated) {
  EXPECT_THAT(extensionTableProblems(shareTextTables(), shareTextsSameAsEnglish()), ::testing::IsEmpty());
}

}  // namespace
}  // namespace velmor::dropquill
