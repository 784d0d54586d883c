#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <string>

#include "data/first_frame.h"

namespace velmor::app {
namespace {

// While start-up holds it, work waits for the first frame and then runs in
// the order it came; work whose context has gone is dropped; once the frame
// is shown (or when nothing holds it) work runs at once.
TEST(FirstFrame, HeldWorkRunsInOrderAfterTheFirstFrame) {
  std::string ran;
  QObject kept;
  auto gone = std::make_unique<QObject>();

  firstframe::after(&kept, [&] { ran += "a"; });
  EXPECT_EQ(ran, "a") << "nothing held: at once";

  firstframe::hold();
  firstframe::after(&kept, [&] { ran += "b"; });
  firstframe::after(gone.get(), [&] { ran += "x"; });
  firstframe::after(&kept, [&] { ran += "c"; });
  EXPECT_EQ(ran, "a") << "held until the first frame";

  gone.reset();
  firstframe::shown();
  EXPECT_EQ(ran, "abc");

  firstframe::after(&kept, [&] { ran += "d"; });
  EXPECT_EQ(ran, "abcd") << "after the first frame: at once";
}

}  // namespace
}  // namespace velmor::app
