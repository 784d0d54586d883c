#pragma once

#include "photo_library/photo_library.h"

#include <optional>
#include <vector>

namespace velmor::platform {

// Records each save and answers with `reply`, or raises `error`.
class FakePhotoLibrary : public PhotoLibrary {
 public:
  struct Call {
    QString path;
    QString name;
  };

  QCoro::Task<PhotoSaveReply> saveImage(QString path, QString name) override {
    calls.push_back({path, name});
    if (error) throw *error;
    PhotoSaveReply answer = reply;  // a copy: GCC 12 moves from a member named in co_return
    co_return answer;
  }

  std::vector<Call> calls;
  PhotoSaveReply reply{true, {}};
  std::optional<PlatformCallError> error;
};

}  // namespace velmor::platform
