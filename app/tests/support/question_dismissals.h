#pragma once

#include <QPoint>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

#include "item_search.h"

namespace velmor::app::testing {

// The ways to close the capture sheet's "Keep Draft" question without its
// buttons: Escape, a click on the dimmed window above the sheet, on the
// sheet's date and on the sheet's Save under the dimming.
inline constexpr const char* kQuestionDismissals[] = {"escape", "windowCorner", "headerDate", "saveButton"};

// Closes the question open in `window` the way `how` names.
inline void dismissQuestion(QQuickWindow* window, const char* how) {
  const QString name = QString::fromLatin1(how);
  if (name == QLatin1String("escape")) {
    QTest::keyClick(window, Qt::Key_Escape);
  } else if (name == QLatin1String("windowCorner")) {
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() - 8, 8));
  } else {
    QQuickItem* item = findItem(window->contentItem(), name);
    QTest::mouseClick(window, Qt::LeftButton, {},
                      item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() : QPoint());
  }
}

}  // namespace velmor::app::testing
