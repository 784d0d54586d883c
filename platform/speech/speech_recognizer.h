#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

namespace velmor::platform {

// The recogniser's statuses as its status callback reports them.
namespace speech_status {
inline constexpr const char* kListening = "listening";
inline constexpr const char* kNotListening = "notListening";
inline constexpr const char* kDone = "done";
}  // namespace speech_status

struct SpeechError {
  QString errorMsg;
  bool permanent = false;
};

// One partial or final result: the words recognised so far in the utterance.
struct SpeechResult {
  QString recognizedWords;
  bool finalResult = false;
};

struct SpeechListenOptions {
  QString localeId;  // BCP 47 language tag ("en-US")
  bool partialResults = true;
  bool dictationMode = true;
  bool onDevice = true;
  bool autoPunctuation = false;
  bool enableHaptics = false;
  int sampleRate = 0;        // 0: the recogniser's default
  int pauseForSeconds = 0;   // 0: no pause limit
  int listenForSeconds = 0;  // 0: no total time limit
};

// A listen request the recogniser refused.
class SpeechListenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Dictation. Every callback arrives on the thread that made the call (the UI
// event loop), possibly before the call returns; callers must not rely on
// either order.
class SpeechRecognizer {
 public:
  using ErrorHandler = std::function<void(const SpeechError&)>;
  using StatusHandler = std::function<void(const QString& status)>;
  using ResultHandler = std::function<void(const SpeechResult&)>;

  virtual ~SpeechRecognizer() = default;

  // Prepares the recogniser and installs the handlers; `done` receives
  // whether dictation is available. Handlers replace earlier ones.
  virtual void initialize(ErrorHandler onError, StatusHandler onStatus, std::function<void(bool available)> done) = 0;
  // Starts listening; results go to `onResult` until the utterance ends.
  // `done` receives null once listening started, else the failure.
  virtual void listen(const SpeechListenOptions& options, ResultHandler onResult,
                      std::function<void(std::exception_ptr)> done) = 0;
  // Stops listening; the final result of the utterance may still follow.
  virtual void stop(std::function<void()> done) = 0;
  virtual bool isListening() const = 0;
};

// The Linux recogniser until a backend exists: never available, refuses to
// listen, and a stop completes at once.
class UnavailableSpeechRecognizer : public SpeechRecognizer {
 public:
  void initialize(ErrorHandler, StatusHandler, std::function<void(bool)> done) override;
  void listen(const SpeechListenOptions&, ResultHandler, std::function<void(std::exception_ptr)> done) override;
  void stop(std::function<void()> done) override;
  bool isListening() const override { return false; }
};

// The process-wide recogniser (the unavailable one unless one was
// installed). The installed object must outlive its use; nullptr restores
// the default.
SpeechRecognizer& speechRecognizer();
void installSpeechRecognizer(SpeechRecognizer* recognizer);

}  // namespace velmor::platform
