#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/share_texts.h"

namespace velmor::share {
namespace {

TEST(ShareTextsTest, EveryLanguageHasEveryKeyTranslated) {
  EXPECT_THAT(extensionTableProblems(shareTextTables(), shareTextsSameAsEnglish()), ::testing::IsEmpty());
}

}  // namespace
}  // namespace velmor::share
