#include "base/ordered_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmor {
namespace {

using ::testing::ElementsAreArray;

// A writer whose thread is held in a first write until release(), so that
// everything handed over meanwhile waits; what is written is recorded.
struct HeldWriter {
  std::vector<std::string> written;  // read after flush() or the writer's end
  std::vector<std::string> failures;
  std::promise<void> gate;
  std::unique_ptr<OrderedWriter> writer = std::make_unique<OrderedWriter>(
      [this](const std::string& key, const std::exception& e) { failures.push_back(key + ": " + e.what()); });

  HeldWriter() {
    std::shared_future<void> opened = gate.get_future().share();
    writer->hand("held", [opened] { opened.wait(); });
  }
  void write(const std::string& key, const std::string& text) {
    writer->hand(key, [this, text] {
      if (text == "fails") throw std::runtime_error("disk full");
      written.push_back(text);
    });
  }
  void release() { gate.set_value(); }
};

TEST(OrderedWriter, WritesOnlyTheNewestTextOfAKeyAndInTheOrderHandedOver) {
  struct Hand {
    std::string key, text;
  };
  const struct Case {
    const char* name;
    std::vector<Hand> hands;  // handed over while the writer is busy
    std::vector<std::string> written;
    std::vector<std::string> failed = {};
  } cases[] = {
      {"one text", {{"draft", "a"}}, {"a"}},
      {"many texts in a row", {{"draft", "a"}, {"draft", "ab"}, {"draft", "abc"}, {"draft", "abcd"}}, {"abcd"}},
      {"two stores' files", {{"draft", "a"}, {"note", "n"}}, {"a", "n"}},
      {"a newer text goes after what came since the older one",
       {{"draft", "a"}, {"note", "n"}, {"draft", "ab"}},
       {"n", "ab"}},
      {"each key its newest", {{"draft", "a"}, {"note", "n"}, {"note", "nm"}, {"draft", "ab"}}, {"nm", "ab"}},
      {"a failing write is not retried, the next one runs",
       {{"draft", "fails"}, {"note", "n"}},
       {"n"},
       {"draft: disk full"}},
      {"a failing text replaced in time is never tried", {{"draft", "fails"}, {"draft", "ab"}}, {"ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldWriter held;
    for (const Hand& h : c.hands) held.write(h.key, h.text);
    held.release();
    held.writer->flush();
    EXPECT_THAT(held.written, ElementsAreArray(c.written));
    EXPECT_EQ(held.failures, c.failed);
  }
}

// Each write runs alone: the next one starts once the one before has ended.
TEST(OrderedWriter, WritesOneAtATimeAndFlushWaitsForTheLast) {
  OrderedWriter writer({});
  std::vector<int> order;
  int running = 0, overlaps = 0;
  for (int i = 0; i < 200; ++i) {
    writer.hand("file " + std::to_string(i % 7), [&, i] {
      overlaps += running++ > 0;
      order.push_back(i);
      --running;
    });
  }
  writer.flush();
  EXPECT_EQ(overlaps, 0);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.back(), 199) << "the last text handed over is written by the time flush returns";
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

// The quit: the writer's end writes what still waits, the newest text.
TEST(OrderedWriter, ItsEndWritesWhatWaits) {
  HeldWriter held;
  held.write("draft", "typed");
  held.write("draft", "typed more");
  held.write("note", "kept");
  held.release();
  held.writer.reset();
  EXPECT_THAT(held.written, ElementsAreArray({"typed more", "kept"}));
}

}  // namespace
}  // namespace velmor
