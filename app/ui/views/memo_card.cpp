#include "memo_card.h"

#include "connect/annotations.h"
#include "kit/qt_text.h"
#include "l10n.h"

namespace velmor::app {

QString MemoCardTexts::quote(bool hasRoot, const QString& rootContent) const {
  const S s;
  if (!hasRoot) {
    return kit::qstr(s.annotation_root_deleted());
  }
  return kit::qstr(
      s.annotation_quote_prefix(connect::AnnotationText::snippet(rootContent.toStdString())));
}

}  // namespace velmor::app
