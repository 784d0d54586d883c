#pragma once

#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace velmor::testing {

// What a screen's texts are checked against.
struct TextFitRules {
  // Nothing may reach closer than this to the window's left or right edge.
  qreal edgeMargin = 8;
  // Texts that may end in "…" when they do not fit: those holding any of these
  // pieces of user data (a dot's text, a tag). The app's own labels wrap.
  QStringList mayElide;
  // The screen and language, to name the findings and to look them up in the
  // known cuts below.
  QString screen;
  QString locale;
  // Only the texts under this item (a sheet over its page); all when null.
  QQuickItem* under = nullptr;
};

struct TextFitReport {
  int checked = 0;                  // visible texts looked at
  std::vector<std::string> faults;  // one line per fault, naming the text
};

// Looks at every visible, non-empty text of the window: it lies inside its
// own box (or ends in "…" where the rules allow), inside any clipping item
// that is not a scrolling view, inside the window's edges less the margin,
// and over no other text or control of the same layer (the window's own
// items, or one popup).
TextFitReport checkTextsFit(QQuickWindow* window, const TextFitRules& rules);

// Saves the window as <VELMOR_SCREENSHOT_DIR>/<name>.png when that variable is set.
void saveScreenshot(QQuickWindow* window, const QString& name);

}  // namespace velmor::testing
