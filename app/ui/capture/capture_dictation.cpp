/*
 * Drives voice input for the capture sheet through the platform speech recogniser. toggle sets the
 * recogniser up on first use, and its availability callback then calls start; start fixes the
 * editor's text as base_, and listenOnce feeds each result to apply, which rewrites the editor
 * from base_. Every recogniser callback holds a QPointer, so one arriving after this object is
 * gone does nothing. setListening tells the host through partChanged only when the state really
 * changes.
 */
#include "ui/capture/capture_dictation.h"

#include <QPointer>

#include "ds/ds_haptics.h"
#include "ds/tokens.h"
#include "kit/guard.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "log/log.h"
#include "speech/speech_recognizer.h"
#include "ui/views/screen_popups.h"
#include "util/error_text.h"

namespace velmor::app {

void CaptureDictation::setListening(bool value) {
  if (listening_ == value) return;
  listening_ = value;
  host_.partChanged();
}

void CaptureDictation::toggle() {
  if (listening_) {
    stopThen(nullptr);
    return;
  }
  DSHaptics::medium();
  if (available_) {
    start();
    return;
  }
  QPointer<CaptureDictation> self(this);
  platform::speechRecognizer().initialize(
      [self](const platform::SpeechError&) {
        if (self) self->setListening(false);
      },
      [self](const QString& status) {
        if (self && (status == QLatin1String(platform::speech_status::kDone) ||
                     status == QLatin1String(platform::speech_status::kNotListening))) {
          self->setListening(false);
        }
      },
      [self](bool available) {
        if (!self) return;
        self->available_ = available;
        // start runs even when the answer is unavailable, so the user gets the toast instead of
        // silence.
        kit::guarded("CaptureSheet", "voice", [&] { self->start(); });
      });
}

void CaptureDictation::start() {
  if (!available_) {
    DSHaptics::light();
    DSToastOptions options;
    options.icon = QStringLiteral("mic_off");
    options.accentColor = DSContext::current().danger;
    screenPopups().toast(kit::qstr(S{}.capture_voice_unavailable()), std::move(options));
    // Nothing listens: the keys go to the editor.
    if (host_.sheetShown()) host_.focusEditor();
    return;
  }
  if (!host_.sheetShown()) return;
  // Later partial results are each rebuilt from this snapshot, so earlier partials never pile up.
  base_ = host_.editorText();
  partial_.clear();
  setListening(true);
  listenOnce(true);
}

void CaptureDictation::listenOnce(bool onDevice) {
  platform::SpeechListenOptions options;
  options.localeId = localeTag_;
  options.onDevice = onDevice;
  QPointer<CaptureDictation> self(this);
  platform::speechRecognizer().listen(
      options,
      [self](const platform::SpeechResult& result) {
        if (self) {
          kit::guarded("CaptureSheet", "result", [&] { self->apply(result.recognizedWords, result.finalResult); });
        }
      },
      [self, onDevice](std::exception_ptr error) {
        // A null error is ignored and listening stays on.
        if (!self || !error) return;
        qCDebug(velmor::log::category("CaptureSheet")).noquote() << "listen failed:" << kit::qstr(describeError(error));
        // Only the on-device attempt is retried, with onDevice false; a failure of that retry ends
        // listening.
        if (onDevice) {
          kit::guarded("CaptureSheet", "listen", [&] { self->listenOnce(false); });
        } else {
          self->setListening(false);
        }
      });
}

// For example, base_ "note" and words "hello" give "note hello"; a later partial "hello world"
// replaces it with "note hello world"; a final result makes that text the new base_.
void CaptureDictation::apply(const QString& words, bool final) {
  if (!host_.sheetShown()) return;
  partial_ = words;
  QString next = base_;
  if (!base_.isEmpty() && !base_.back().isSpace()) next += QLatin1Char(' ');
  next += partial_;
  host_.replaceEditorText(next, static_cast<int>(next.size()));
  if (final) {
    base_ = next;
    partial_.clear();
  }
}

void CaptureDictation::stopThen(std::function<void()> then) {
  DSHaptics::light();
  QPointer<CaptureDictation> self(this);
  platform::speechRecognizer().stop([self, then] {
    if (!self) return;
    self->setListening(false);
    if (then) then();
  });
}

void CaptureDictation::abandon() {
  if (!listening_) return;
  kit::guarded("CaptureSheet", "stop", [&] { platform::speechRecognizer().stop(nullptr); });
  // Set directly, without setListening, so the host is not told.
  listening_ = false;
}

}  // namespace velmor::app
