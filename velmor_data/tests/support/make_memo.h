#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "velmor_data/memo.h"

namespace velmor::testing {

// A dot for a test, with the fields the test cares about named:
//   Memo m = makeMemo("a", "text").created(stamp).pinned().deleted(at);
// A field left alone is: created "2024-01-01T10:00:00.000000", updated at
// the creation time (as the store writes a new dot), source "app", not
// pinned, upload 0, no pin time, deletion or parent.
class MemoBuilder {
 public:
  MemoBuilder(std::string id, std::string content) : id_(std::move(id)), content_(std::move(content)) {}

  MemoBuilder& created(OptText time) {
    createTime_ = std::move(time);
    return *this;
  }
  MemoBuilder& updated(OptText time) {
    updateTime_ = std::move(time);
    updateSet_ = true;
    return *this;
  }
  MemoBuilder& pinned(bool on = true) {
    pinned_ = on;
    return *this;
  }
  MemoBuilder& pinTime(OptText time) {
    stickTime_ = std::move(time);
    return *this;
  }
  MemoBuilder& upload(std::int64_t value) {
    upload_ = value;
    return *this;
  }
  MemoBuilder& deleted(OptText time) {
    deleteTime_ = std::move(time);
    return *this;
  }
  MemoBuilder& source(OptText source) {
    source_ = std::move(source);
    return *this;
  }
  MemoBuilder& parent(OptText id) {
    parentId_ = std::move(id);
    return *this;
  }

  Memo build() const {
    return Memo(id_, content_, createTime_, updateSet_ ? updateTime_ : createTime_, stickTime_, pinned_, upload_,
                deleteTime_, source_, parentId_);
  }
  operator Memo() const { return build(); }  // NOLINT: a builder stands where a dot is expected

 private:
  std::string id_;
  std::string content_;
  OptText createTime_ = std::string("2024-01-01T10:00:00.000000");
  OptText updateTime_;
  bool updateSet_ = false;
  OptText stickTime_;
  bool pinned_ = false;
  std::int64_t upload_ = 0;
  OptText deleteTime_;
  OptText source_ = std::string("app");
  OptText parentId_;
};

inline MemoBuilder makeMemo(std::string id, std::string content = {}) {
  return MemoBuilder(std::move(id), std::move(content));
}

}  // namespace velmor::testing
