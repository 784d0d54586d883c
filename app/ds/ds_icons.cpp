#include "ds/ds_icons.h"

#include <QDebug>
#include <QPainter>
#include <QSvgRenderer>
#include "log/log.h"

namespace velmor::app {

const QStringList& DSIcons::names() {
  // Asset names the screens use by name, then the glyphs behind `icon`
  // fields, then the two logo marks.
  static const QStringList list = {
      // navigation and search
      "back", "arrow", "menu", "search", "search_none", "edit_close",
      // dot actions
      "icon_add", "icon_close", "icon_delete", "icon_share", "icon_share_system", "icon_stick", "icon_sticked",
      // settings rows and data screens
      "create_open", "auto_paste", "past_today", "icon_cloud", "icon_cloud_off", "clock", "sync", "feedback", "smile",
      "warning",
      // glyphs
      "insights", "comment", "edit", "copy", "more", "restore", "check", "check_circle", "check_success", "cloud_done",
      "mic", "mic_filled", "mic_off", "tag", "equalizer", "stop", "notes", "history", "shuffle", "circle", "privacy",
      "description", "info", "alert", "chevron_right", "data_object", "file_import", "plus",
      // logo marks
      "record_share_header", "record_share_footer"};
  return list;
}

QString DSIcons::assetPath(const QString& name) {
  QString path = name;
  // The suffix is added first, then the prefix, each only when missing; e.g. "svg/back" becomes
  // "svg/back.svg" and "icons/x" becomes "svg/icons/x.svg".
  if (!path.endsWith(QLatin1String(".svg"))) path += QLatin1String(".svg");
  if (!path.startsWith(QLatin1String("svg/"))) path.prepend(QLatin1String("svg/"));
  return path;
}

QString DSIcons::imageUrl(const QString& name, const QColor& color, bool tint) {
  QString url = QStringLiteral("image://%1/%2").arg(QLatin1String(DSSvgImageProvider::kId), assetPath(name));
  // '#' would start a URL fragment: the colour goes as plain hex digits.
  if (tint) url += QStringLiteral("?tint=") + color.name(QColor::HexArgb).mid(1);
  return url;
}

QImage DSSvgImageProvider::render(const QString& assetPath, QSize size, const QColor* tint) {
  QSvgRenderer renderer(DSIcons::resourceRoot() + assetPath);
  if (!renderer.isValid()) {
    qCDebug(velmor::log::category("DSSvg")) << "cannot draw" << assetPath;
    // An unreadable file yields a transparent image of the requested size, or 1×1 when no usable
    // size was asked for, so the view still gets an image.
    QImage empty(size.isValid() && !size.isEmpty() ? size : QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    return empty;
  }
  // An SVG without a default size counts as 24×24. When no size is requested, the natural size is
  // used.
  const QSizeF natural = renderer.defaultSize().isEmpty() ? QSizeF(24, 24) : QSizeF(renderer.defaultSize());
  if (!size.isValid() || size.isEmpty()) size = natural.toSize();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Scale to fit inside the box, centred ("contain").
  const QSizeF fitted = natural.scaled(QSizeF(size), Qt::KeepAspectRatio);
  // Example: a 24×24 icon in a 48×32 box fits as 32×32, placed at x 8, y 0.
  const QRectF target((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, fitted.width(),
                      fitted.height());
  renderer.render(&p, target);
  if (tint) {
    // SourceIn keeps each pixel's drawn alpha and takes the tint's colour, so transparent areas
    // stay transparent and the tint's own alpha scales the result.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), *tint);
  }
  p.end();
  return image;
}

QImage DSSvgImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  try {
    QString path = id;
    std::optional<QColor> tint;
    // Only a query that starts with "tint=" is read. Any query is cut from the path, and an
    // invalid hex draws untinted.
    const int query = id.indexOf(QLatin1Char('?'));
    if (query >= 0) {
      path = id.left(query);
      const QString params = id.mid(query + 1);
      if (params.startsWith(QLatin1String("tint="))) {
        const QColor c(QLatin1Char('#') + params.mid(5));
        if (c.isValid()) tint = c;
      }
    }
    // The tint goes as a pointer into the optional, or null when there is none.
    const QImage image = render(path, requestedSize, tint ? &*tint : nullptr);
    if (size) *size = image.size();
    return image;
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("DSSvg")) << "render failed:" << e.what();
    return {};
  }
}

}  // namespace velmor::app
