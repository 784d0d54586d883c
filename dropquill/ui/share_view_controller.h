#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

#include "base/date_time.h"
#include "dropquill/ui/share_composer_model.h"
#include "kit/timer_service.h"

namespace velmor::platform {
class AppGroup;
class ExtensionContext;
class WidgetCenter;
}  // namespace velmor::platform

namespace velmor::dropquill {

// What the share window talks to, provided to the container
// (ProviderScope::provide<ShareServices>) by the program or a test.
struct ShareServices {
  platform::ExtensionContext* context = nullptr;  // none: nothing shared, no request to end
  platform::WidgetCenter* widgets = nullptr;      // none: no widgets to reload
  platform::AppGroup* appGroup = nullptr;         // none: no container, a save fails
  Clock clock;                                    // the system clock when unset
};

// The share window's controller: collects the shared input once into a
// draft, saves it through the inbox writer with the source "share" and ends
// the request 0.35 s later, or cancels the request.
class ShareViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(velmor::dropquill::ShareComposerModel* model READ model CONSTANT)
  // The date and time above the editor ("yyyy.MM.dd HH:mm"), following the clock.
  Q_PROPERTY(QString currentDateText READ currentDateText NOTIFY currentDateTextChanged)

 public:
  static inline const QString kErrorDomain = QStringLiteral("brisvander.velmor.share");
  static constexpr int kCancelledCode = 3072;
  static constexpr int kFinishDelayMs = 350;
  static inline const std::string kSource = "share";

  explicit ShareViewController(QObject* parent = nullptr);
  ~ShareViewController() override;

  ShareComposerModel* model() { return &model_; }
  QString currentDateText() const { return dateText_; }

  // Collects the request's input; ends (on the event loop) by setting the
  // model's draft to the composed one (its start in the editor and its rest
  // after it when it is longer than the editor holds, editorCut) and
  // isLoading to false. An attachment whose load fails (standard input that
  // is not UTF-8 or too large) is told in the error line (a refusal in the
  // window's language), and the draft cannot be saved until the user edits
  // it. A draft larger than a dot holds (kMaxDotTextBytes) is refused alike
  // and not put in the editor. A failed save is told there too.
  Q_INVOKABLE void loadSharedInput();
  // Saves the whole draft: the editor's text and the rest after it.
  Q_INVOKABLE void handleSave();
  Q_INVOKABLE void handleCancel();
  // The editor's text after every edit by the user.
  Q_INVOKABLE void setText(const QString& text);
  // A paste in the editor in place of [selectionStart, selectionEnd) of its
  // text, of the clipboard or (`fromSelection`) the X11 selection: -1 when
  // the pasted text keeps the editor within what it holds (the editor
  // pastes it); else the controller puts it into the draft, cut anew between
  // the editor and the rest, and returns where the caret goes in the
  // editor's new text. A paste that would make the draft larger than a dot
  // holds is refused in the error line.
  Q_INVOKABLE int paste(int selectionStart, int selectionEnd, bool fromSelection = false);

 signals:
  void currentDateTextChanged();

 private:
  struct Collection;
  void finalStep(Collection& collection);
  void finishRequest();
  void refreshDate();
  ShareServices services() const;
  std::int64_t now() const;

  ShareComposerModel model_;
  QString dateText_;
  app::OneShotTimer finishTimer_;
  app::OneShotTimer minuteTimer_;
  bool started_ = false;
  bool ended_ = false;
};

}  // namespace velmor::dropquill
