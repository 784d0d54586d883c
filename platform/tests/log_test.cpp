#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>

#include <string>

#include "log/log.h"
#include "printed_lines.h"

namespace velmor {
namespace {

// Each area prints under its own category, which the user's rules turn off
// and on one by one.
TEST(Log, AnAreaPrintsUnderItsOwnCategoryThatRulesTurnOff) {
  const std::string home = "Home";  // the same area from another string
  EXPECT_EQ(&log::category("Home"), &log::category(home.c_str()));
  EXPECT_STREQ(log::category("ShareSheet").categoryName(), "velmor.sharesheet");

  testing::PrintedLines printed;
  QLoggingCategory::setFilterRules(QStringLiteral("velmor.home.debug=false"));
  qCDebug(log::category("Home")).noquote() << "hidden";
  qCDebug(log::category("Detail")).noquote() << "shown";
  QLoggingCategory::setFilterRules(QStringLiteral("velmor.*.debug=false\nvelmor.home.debug=true"));
  qCDebug(log::category("Home")).noquote() << "back";
  qCDebug(log::category("Detail")).noquote() << "hidden";
  QLoggingCategory::setFilterRules({});

  EXPECT_EQ(printed.lines,
            (std::vector<QString>{QStringLiteral("velmor.detail: shown"), QStringLiteral("velmor.home: back")}));
}

}  // namespace
}  // namespace velmor
