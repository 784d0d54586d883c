#pragma once

#include <QClipboard>

#include "clipboard/clipboard.h"

class QMimeData;

namespace velmor::platform {

// The clipboard of the desktop through QClipboard (needs a QGuiApplication).
class QtClipboard : public Clipboard {
 public:
  // The application's clipboard when `clipboard` is null.
  explicit QtClipboard(QClipboard* clipboard = nullptr);

  // Only text put there as text: a copied file list or image gives none.
  QString text() const override;
  bool hasText() const override;
  void setText(const QString& text) override;
  qint64 changeCount() const override;

  // 63 bits of a SHA-256 over every format and its data, in format order.
  // A seeded hash (qHash) would differ between runs; this one does not.
  static qint64 contentHash(const QMimeData* data);

 private:
  QClipboard* clipboard_;
};

}  // namespace velmor::platform
