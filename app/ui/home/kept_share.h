#pragma once

#include <QPointer>
#include <QString>

#include <optional>
#include <string>

#include "ui/capture/capture_text_keeper.h"

namespace velmor::platform {
class LinkSource;
}

namespace velmor::app {

// A shared text handed over by a later start, kept in the hand-over queue
// until its capture sheet is done. What the user types into that sheet is
// kept with the request (a note on it, 250 ms after the last change and at a
// quit), so that a sheet open at a quit or a kill comes back once, with that
// text, and never as the shared text alone. Before the text becomes a dot or
// the draft, the note says so (with the dot's id): a start after a kill
// between that step and the request's end sees the copy already made and
// makes no second one.
//
// The note is a first line ("typed", "saving <id>" or "drafted") and the
// sheet's text after it. It is made and written off the caller's thread, in
// order (LinkSource::keepNote): keeping a long text as it is typed costs the
// window no time of its size. A "saving" or "drafted" note is waited for,
// since it must be on disk before the copy it announces is made.
class KeptShare : public CaptureTextKeeper {
 public:
  KeptShare(platform::LinkSource& links, QString name);

  // What this request's sheet opens with at this start: `shared` when no
  // sheet was opened for it before (or its note is damaged: no text line, an
  // unknown form), else the text kept from that sheet; none when the request
  // is done with: its text is stored as a dot (the dot the note names holds
  // that text), was kept in the draft (done again here when the kill came
  // first), or was emptied.
  std::optional<QString> resume(const QString& shared);

  void keep(const QString& text) override;
  void saving(const QString& text, const std::string& id) override;
  void drafting(const QString& text) override;

 private:
  void write(const std::string& state, const QString& text);
  // Returns once the notes kept so far are written.
  void written();

  QPointer<platform::LinkSource> links_;
  QString name_;
  // The id of the save begun last: later notes keep it, since that dot may
  // be stored (a save whose pin failed goes on with the stored dot).
  std::string savingAs_;
};

}  // namespace velmor::app
