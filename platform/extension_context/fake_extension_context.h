#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <set>
#include <vector>

#include "extension_context/extension_context.h"

namespace velmor::platform {

// An attachment that completes when the test says so (`finish`), to hold
// the collection open, or at once when `immediate` is set.
class FakeItemProvider : public ItemProvider {
 public:
  FakeItemProvider(std::set<ItemType> types, QVariant value, bool immediate = true)
      : types_(std::move(types)), value_(std::move(value)), immediate_(immediate) {}

  bool hasItem(ItemType type) const override { return types_.count(type) > 0; }
  void loadItem(ItemType type, Completion done) override {
    loads.push_back(type);
    pending_ = std::move(done);
    if (immediate_) finish();
  }
  // Completes the pending load with the value (or with `error`).
  void finish(const std::optional<LoadError>& error = std::nullopt) {
    if (!pending_) return;
    auto done = std::move(pending_);
    pending_ = nullptr;
    done(error ? QVariant() : value_, error);
  }

  std::vector<ItemType> loads;

 private:
  std::set<ItemType> types_;
  QVariant value_;
  bool immediate_;
  Completion pending_;
};

// Items set by the test; records how the request ended.
class FakeExtensionContext : public ExtensionContext {
 public:
  std::vector<ExtensionItem> inputItems() const override { return items; }
  void completeRequest() override { ++completeCount; }
  void cancelRequest(const ExtensionError& error) override { cancelled.push_back(error); }

  std::vector<ExtensionItem> items;
  int completeCount = 0;
  std::vector<ExtensionError> cancelled;
};

}  // namespace velmor::platform
