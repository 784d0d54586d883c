#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace velmor::app {

enum class NativeCaptureKind {
  newDot,     // an empty capture sheet
  shareText,  // the capture sheet prefilled with a text and an origin tag
};

// One capture request: from the host's channel map or from a "velmor" link.
class NativeCaptureAction {
 public:
  // The one empty request.
  static const NativeCaptureAction& newDot();
  static NativeCaptureAction shareText(QString text, QString source);

  // From a capture request map ("type", "text", "source"); every value is
  // read through its printed form, so the number 42 is the text "42".
  static std::optional<NativeCaptureAction> fromMap(const std::optional<QVariantMap>& map);
  // From a link: "velmor://new", "velmor:/new", "velmor://share?text=…&source=…".
  static std::optional<NativeCaptureAction> fromUri(const QString& uri);

  NativeCaptureKind kind() const { return kind_; }
  // The trimmed, non-empty text of shareText; none for newDot.
  const std::optional<QString>& text() const { return text_; }
  // The origin tag of shareText (may be empty); none for newDot.
  const std::optional<QString>& source() const { return source_; }

  // The map of this request, as the host sends it.
  QVariantMap toMap() const;
  // "NativeCaptureAction(shareText, textLen=5, source=share)"
  QString toString() const;

  friend bool operator==(const NativeCaptureAction&, const NativeCaptureAction&) = default;

 private:
  NativeCaptureAction(NativeCaptureKind kind, std::optional<QString> text, std::optional<QString> source)
      : kind_(kind), text_(std::move(text)), source_(std::move(source)) {}

  NativeCaptureKind kind_;
  std::optional<QString> text_;
  std::optional<QString> source_;
};

QString kindName(NativeCaptureKind kind);

}  // namespace velmor::app
