// The root container: providers made once, replaced with put, torn down
// newest first; plain services provided from outside; a test's own scope.
#include <QObject>
#include <QPointer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/provider_scope.h"

namespace velmor::app {
namespace {

std::vector<std::string> gone;

// A provider that notes its going under its name.
class Named : public QObject {
 public:
  explicit Named(ProviderToken) : Named("made") {}
  explicit Named(std::string name) : name(std::move(name)) {}
  ~Named() override { gone.push_back(name); }
  virtual std::string kind() const { return "app"; }
  std::string name;
};

class FakeNamed : public Named {
 public:
  FakeNamed() : Named("fake") {}
  std::string kind() const override { return "fake"; }
};

// A second provider type that reads the first while it is made.
class Reader : public QObject {
 public:
  explicit Reader(ProviderToken) : first(ProviderScope::current().get<Named>().name) {}
  ~Reader() override { gone.push_back("reader"); }
  std::string first;
};

class ProviderScopeTest : public ::testing::Test {
 protected:
  void SetUp() override { gone.clear(); }
};

TEST_F(ProviderScopeTest, GetMakesOnceAndPutReplacesWhatWasMade) {
  ScopedProviderScope providers;
  ProviderScope& scope = ProviderScope::current();
  ASSERT_EQ(&scope, &providers.scope());
  EXPECT_FALSE(scope.has<Named>());
  Named& made = scope.get<Named>();
  EXPECT_EQ(&scope.get<Named>(), &made) << "one instance per type";
  EXPECT_EQ(made.kind(), "app");
  QPointer<Named> first = &made;

  FakeNamed& fake = scope.put<Named>(std::make_unique<FakeNamed>());
  EXPECT_TRUE(first.isNull()) << "the replaced instance is deleted at once";
  EXPECT_EQ(gone, std::vector<std::string>{"made"});
  EXPECT_EQ(&scope.get<Named>(), &fake);
  EXPECT_EQ(scope.get<Named>().kind(), "fake") << "readers see the put instance through the base type";

  // Put again: the earlier fake goes too.
  scope.put<Named>(std::make_unique<FakeNamed>());
  EXPECT_EQ(gone, (std::vector<std::string>{"made", "fake"}));
}

TEST_F(ProviderScopeTest, ProvidersGoNewestFirstAndAPutOneTakesTheOrderOfItsPut) {
  {
    ScopedProviderScope providers;
    ProviderScope& scope = providers.scope();
    EXPECT_EQ(scope.get<Reader>().first, "made") << "a provider may read another while it is made";
    // Put after the reader: goes first although the type was made earlier.
    scope.put<Named>(std::make_unique<FakeNamed>());
    EXPECT_EQ(gone, std::vector<std::string>{"made"});
    gone.clear();
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"fake", "reader"}));
}

TEST_F(ProviderScopeTest, ProvidedServicesTellNullFromNotGivenAndPassToANestedScope) {
  int service = 7;
  ScopedProviderScope outer;
  ProviderScope& scope = outer.scope();
  EXPECT_EQ(scope.provided<int>(), nullptr);
  EXPECT_FALSE(scope.isProvided<int>());
  scope.provide<int>(&service);
  EXPECT_EQ(scope.provided<int>(), &service);
  scope.get<Named>();
  {
    ScopedProviderScope inner;
    EXPECT_EQ(&ProviderScope::current(), &inner.scope());
    EXPECT_EQ(inner.scope().provided<int>(), &service) << "services pass on";
    EXPECT_FALSE(inner.scope().has<Named>()) << "providers do not";
    inner.scope().provide<int>(nullptr);
    EXPECT_EQ(inner.scope().provided<int>(), nullptr);
    EXPECT_TRUE(inner.scope().isProvided<int>()) << "null stands for none";
  }
  EXPECT_EQ(&ProviderScope::current(), &scope);
  EXPECT_EQ(scope.provided<int>(), &service) << "the inner scope's change stays there";
  EXPECT_TRUE(scope.has<Named>());
}

}  // namespace
}  // namespace velmor::app
