#pragma once

#include <QMetaObject>
#include <QPoint>
#include <QQuickItem>
#include <QString>

#include <optional>

namespace velmor::app::testing {

// Where on the first line of a dot's text (a Text showing its rich text) a
// tag, a link and plain words after the tag stand, in window coordinates;
// none when the line lacks one of them.
struct TextSpots {
  QPoint tag, link, plain;
};
inline std::optional<TextSpots> spotsOn(QQuickItem* text) {
  std::optional<QPoint> tag, link, plain;
  const qreal y = 10;
  for (qreal x = 2; x < text->width() - 2; x += 2) {
    QString href;
    QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, href), Q_ARG(qreal, x), Q_ARG(qreal, y));
    const QPoint at = text->mapToScene(QPointF(x, y)).toPoint();
    if (href.startsWith(QLatin1String("tag:")) && !tag) tag = at;
    if (href.startsWith(QLatin1String("link:")) && !link) link = at + QPoint(4, 0);
    // A few pixels into the words after the tag.
    if (href.isEmpty() && tag && !link && !plain) plain = at + QPoint(8, 0);
  }
  if (!tag || !link || !plain) return std::nullopt;
  return TextSpots{*tag + QPoint(4, 0), *link, *plain};
}

}  // namespace velmor::app::testing
