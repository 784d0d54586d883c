#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "ui/capture/capture_editor_host.h"

namespace velmor::app {

// Dictation of the capture sheet: the recogniser is set up on first use;
// results are appended to the text the editor held when listening started
// (a space between), partial results replaced by later ones; an on-device
// attempt that fails is retried once on the server.
class CaptureDictation : public QObject {
 public:
  // `localeTag`: the BCP 47 tag the recogniser listens in, held by the owner.
  CaptureDictation(CaptureEditorHost& host, const QString& localeTag) : host_(host), localeTag_(localeTag) {}

  bool listening() const { return listening_; }
  bool available() const { return available_; }

  // The mic button: starts listening, or stops when listening.
  void toggle();
  // Stops, then runs `then` (may be null) once the recogniser has stopped.
  void stopThen(std::function<void()> then);
  // The sheet went: stops without waiting.
  void abandon();

 private:
  void start();
  void listenOnce(bool onDevice);
  void apply(const QString& words, bool final);
  void setListening(bool value);

  CaptureEditorHost& host_;
  const QString& localeTag_;
  bool available_ = false;
  bool listening_ = false;
  QString base_;
  QString partial_;
};

}  // namespace velmor::app
