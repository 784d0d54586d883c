/*
 * Adapts QClipboard to the Clipboard interface: text is returned only when a text/plain format is
 * present, and the change count is a SHA-256 over all formats and their bytes, so the same content
 * gives the same count in any run.
 */
#include "clipboard/qt_clipboard.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

#include <algorithm>

namespace velmor::platform {

namespace {

void addPart(QCryptographicHash& hash, const QByteArray& bytes) {
  // Each part is preceded by its length, so "ab"+"c" and "a"+"bc" differ.
  const quint64 length = qToBigEndian(static_cast<quint64>(bytes.size()));
  hash.addData(QByteArrayView(reinterpret_cast<const char*>(&length), sizeof length));
  hash.addData(bytes);
}

// Text that was put there as text: QMimeData::text() would also spell out a
// file list (text/uri-list) as lines of file:// addresses.
bool holdsPlainText(const QMimeData* data) {
  if (!data) return false;
  const QStringList formats = data->formats();
  return std::any_of(formats.begin(), formats.end(), [](const QString& format) {
    // Matches text/plain alone or with parameters, such as text/plain;charset=utf-8.
    return format == QLatin1String("text/plain") || format.startsWith(QLatin1String("text/plain;"));
  });
}

}  // namespace

QtClipboard::QtClipboard(QClipboard* clipboard) : clipboard_(clipboard ? clipboard : QGuiApplication::clipboard()) {}

QString QtClipboard::text() const {
  const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
  return holdsPlainText(data) ? data->text() : QString();
}

bool QtClipboard::hasText() const { return holdsPlainText(clipboard_->mimeData(QClipboard::Clipboard)); }

void QtClipboard::setText(const QString& text) { clipboard_->setText(text, QClipboard::Clipboard); }

qint64 QtClipboard::changeCount() const { return contentHash(clipboard_->mimeData(QClipboard::Clipboard)); }

qint64 QtClipboard::contentHash(const QMimeData* data) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (data) {
    QStringList formats = data->formats();
    // Sorting and dropping duplicates makes the hash independent of the order in which the source
    // listed its formats.
    formats.sort();
    formats.removeDuplicates();
    for (const QString& format : formats) {
      addPart(hash, format.toUtf8());
      addPart(hash, data->data(format));
    }
  }
  const QByteArray digest = hash.result();
  // The first 8 digest bytes are read big-endian and the top bit is cleared, so the count is never
  // negative; for example, a first byte 0xFF becomes 0x7F.
  return static_cast<qint64>(qFromBigEndian<quint64>(digest.constData()) & 0x7FFF'FFFF'FFFF'FFFFULL);
}

}  // namespace velmor::platform
