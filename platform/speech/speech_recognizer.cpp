/*
 * Supplies a recogniser that refuses everything, and a process-wide slot holding the installed
 * recogniser, which falls back to the refusing one while the slot is empty.
 */
#include "speech/speech_recognizer.h"

namespace velmor::platform {

void UnavailableSpeechRecognizer::initialize(ErrorHandler, StatusHandler, std::function<void(bool)> done) {
  if (done) done(false);
}

void UnavailableSpeechRecognizer::listen(const SpeechListenOptions&, ResultHandler,
                                         std::function<void(std::exception_ptr)> done) {
  if (done) done(std::make_exception_ptr(SpeechListenError("speech recognition is unavailable")));
}

void UnavailableSpeechRecognizer::stop(std::function<void()> done) {
  if (done) done();
}

namespace {
SpeechRecognizer* installed = nullptr;
}

SpeechRecognizer& speechRecognizer() {
  // A function-local static lives until exit, so the reference stays valid even after
  // installSpeechRecognizer(nullptr) restores it.
  static UnavailableSpeechRecognizer fallback;
  return installed ? *installed : fallback;
}

void installSpeechRecognizer(SpeechRecognizer* recognizer) { installed = recognizer; }

}  // namespace velmor::platform
