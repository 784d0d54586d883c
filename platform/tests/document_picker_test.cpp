/*
 * Tests the document picker and its fake. A picker given no item, or an item that belongs to no
 * window, fails at once. The fake records each request and answers with whatever result it was
 * given.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>

#include "document_picker/document_picker.h"
#include "document_picker/fake_document_picker.h"
#include "task_wait.h"

namespace velmor::platform {
namespace {

using velmor::testing::await;

TEST(DocumentPicker, WithoutAWindowItRaisesInsteadOfWaiting) {
  QuickDocumentPicker picker;
  QQuickItem loose;
  // Both an item with no window and a null item make the task throw `std::runtime_error` instead
  // of waiting for an answer that cannot come.
  EXPECT_THROW(await(picker.pickFiles({{"json"}, false, &loose, {}})), std::runtime_error);
  EXPECT_THROW(await(picker.pickFiles({{"json"}, false, nullptr, {}})), std::runtime_error);
}

TEST(DocumentPicker, TheFakeAnswersAsScripted) {
  FakeDocumentPicker fake;
  // With no result set, the fake answers `nullopt`. It also records this call, which is why two
  // requests are counted.
  EXPECT_EQ(await(fake.pickFiles({{"json"}, false, nullptr, {}})), std::nullopt);
  fake.result = FakeDocumentPicker::one("/data/list.json");
  const auto picked = await(fake.pickFiles({{"json"}, false, nullptr, {}}));
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->front(), (PickedFile{"list.json", "/data/list.json"}));
  EXPECT_EQ(fake.requests.size(), 2u);
}

}  // namespace
}  // namespace velmor::platform
