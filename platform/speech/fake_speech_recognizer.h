#pragma once

#include <deque>
#include <vector>

#include "speech/speech_recognizer.h"

namespace velmor::platform {

// A scripted recogniser for tests: availability and listen failures are set
// beforehand, results and statuses are sent by the test, and a stop can be
// held until the test completes it.
class FakeSpeechRecognizer : public SpeechRecognizer {
 public:
  bool available = true;
  // Listen requests fail while this holds entries; each request takes one
  // (true: the request fails).
  std::deque<bool> listenFailures;
  // When set, stop() waits for completeStop().
  bool holdStop = false;

  int initializeCalls = 0;
  int stopCalls = 0;
  std::vector<SpeechListenOptions> listenCalls;

  void initialize(ErrorHandler onError, StatusHandler onStatus, std::function<void(bool)> done) override {
    ++initializeCalls;
    onError_ = std::move(onError);
    onStatus_ = std::move(onStatus);
    if (done) done(available);
  }
  void listen(const SpeechListenOptions& options, ResultHandler onResult,
              std::function<void(std::exception_ptr)> done) override {
    listenCalls.push_back(options);
    bool fail = false;
    if (!listenFailures.empty()) {
      fail = listenFailures.front();
      listenFailures.pop_front();
    }
    if (fail) {
      if (done) done(std::make_exception_ptr(SpeechListenError("listen failed")));
      return;
    }
    onResult_ = std::move(onResult);
    listening_ = true;
    if (done) done(nullptr);
  }
  void stop(std::function<void()> done) override {
    ++stopCalls;
    listening_ = false;
    if (holdStop) {
      pendingStops_.push_back(std::move(done));
      return;
    }
    if (done) done();
  }
  bool isListening() const override { return listening_; }

  // The test's side.
  void sendResult(const QString& words, bool final = false) {
    if (onResult_) onResult_(SpeechResult{words, final});
  }
  void sendStatus(const QString& status) {
    if (onStatus_) onStatus_(status);
  }
  void sendError(const QString& message) {
    if (onError_) onError_(SpeechError{message, false});
  }
  void completeStop() {
    auto stops = std::move(pendingStops_);
    pendingStops_.clear();
    for (auto& done : stops) {
      if (done) done();
    }
  }
  bool stopPending() const { return !pendingStops_.empty(); }

 private:
  ErrorHandler onError_;
  StatusHandler onStatus_;
  ResultHandler onResult_;
  bool listening_ = false;
  std::vector<std::function<void()>> pendingStops_;
};

}  // namespace velmor::platform
