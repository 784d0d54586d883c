#include "ui/views/memo_card.h"

#include "connect/annotations.h"
#include "l10n/l10n.h"

namespace velmor::app {

QString MemoCardTexts::quote(bool hasRoot, const QString& rootContent) const {
  const S s;
  if (!hasRoot) {
    const auto text = s.annotation_root_deleted();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  return QString::fromStdString(
      s.annotation_quote_prefix(connect::AnnotationText::snippet(rootContent.toStdString())));
}

QString MemoCardTexts::badgeLabel(int count) const {
  return QString::fromStdString(S{}.annotation_section_title(count));
}

}  // namespace velmor::app
