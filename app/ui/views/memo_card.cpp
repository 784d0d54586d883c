#include "ui/views/memo_card.h"

#include <QDebug>
#include <QPointer>

#include "connect/annotations.h"
#include "ds/ds_haptics.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "log/log.h"
#include "ui/views/ds_context_menu.h"
#include "ui/views/screen_popups.h"

namespace velmor::app {

QString MemoCardTexts::quote(bool hasRoot, const QString& rootContent) const {
  const S s;
  if (!hasRoot) {
    return kit::qstr(s.annotation_root_deleted());
  }
  return kit::qstr(s.annotation_quote_prefix(connect::AnnotationText::snippet(kit::utf8(rootContent))));
}

namespace {

QVariantMap button(const QString& svg, const QString& label, const QColor& circle, const QColor& icon,
                   double offsetY = 0) {
  return {{QStringLiteral("svg"), svg},
          {QStringLiteral("label"), label},
          {QStringLiteral("circleColor"), circle},
          {QStringLiteral("iconColor"), icon},
          {QStringLiteral("iconOffsetY"), offsetY}};
}

}  // namespace

QVariantMap SwipeButtons::annotate(const DSColors& colours) {
  return button(QStringLiteral("comment"), kit::qstr(S{}.annotation_action()), colours.accentSoft, colours.accent, 1.5);
}

QVariantMap SwipeButtons::pin(bool pinned, const DSColors& colours) {
  const S s;
  if (!pinned) return button(QStringLiteral("icon_stick"), kit::qstr(s.home_pin()), colours.inkSecondary, Qt::white);
  return button(QStringLiteral("icon_sticked"), kit::qstr(s.home_unpin()), colours.ink,
                colours.isDark() ? colours.divider : QColor(Qt::white));
}

QVariantMap SwipeButtons::share(const DSColors& colours) {
  return button(QStringLiteral("icon_share"), kit::qstr(S{}.home_share_card()), colours.inkSecondary, Qt::white);
}

QVariantMap SwipeButtons::remove(const DSColors& colours) {
  QVariantMap map = button(QStringLiteral("icon_delete"), kit::qstr(S{}.common_delete()), colours.danger, Qt::white);
  map.insert(QStringLiteral("destructive"), true);
  return map;
}

void SwipeButtons::showMenu(QQuickItem* context, const QVariantList& buttons, std::function<void(int)> run) {
  if (!context) return;
  std::vector<DSMenuItem> items;
  for (int i = 0; i < buttons.size(); ++i) {
    const QVariantMap map = buttons.at(i).toMap();
    items.push_back(DSMenuItem{.label = map.value(QStringLiteral("label")).toString(),
                               .onTap = [run, i] { run(i); },
                               .svg = map.value(QStringLiteral("svg")).toString(),
                               .destructive = map.value(QStringLiteral("destructive")).toBool()});
  }
  auto menu = screenPopups().contextMenu(context, std::move(items));
}

void MemoCardActions::setOffersAnnotate(bool offers) {
  if (offersAnnotate_ == offers) return;
  offersAnnotate_ = offers;
  emit listChanged();
}

void MemoCardActions::setPinned(bool pinned) {
  if (pinned_ == pinned) return;
  pinned_ = pinned;
  emit listChanged();
}

void MemoCardActions::setPalette(const QVariant& palette) {
  palette_ = palette;
  emit listChanged();
}

QVariantList MemoCardActions::list() const {
  const DSColors colours = palette_.canConvert<DSColors>() ? palette_.value<DSColors>() : DSContext::current();
  const auto with = [](QVariantMap entry, Action action) {
    entry.insert(QStringLiteral("action"), static_cast<int>(action));
    return QVariant(entry);
  };
  QVariantList out;
  if (offersAnnotate_) out << with(SwipeButtons::annotate(colours), Annotate);
  out << with(SwipeButtons::pin(pinned_, colours), TogglePin) << with(SwipeButtons::share(colours), Share)
      << with(SwipeButtons::remove(colours), Delete);
  return out;
}

void MemoCardActions::trigger(int index) {
  const int action = offersAnnotate_ ? index : index + 1;
  switch (action) {
    case Annotate:
      DSHaptics::light();
      emit annotate();
      return;
    case TogglePin:
      DSHaptics::medium();
      emit togglePin();
      return;
    case Share:
      DSHaptics::light();
      emit share();
      return;
    case Delete:
      DSHaptics::light();
      emit remove();
      return;
    default:
      qCDebug(velmor::log::category("MemoCard"), "no swipe action at %d", index);
  }
}

void MemoCardActions::showMenu(QQuickItem* context) {
  QPointer<MemoCardActions> self = this;
  SwipeButtons::showMenu(context, list(), [self](int index) {
    if (self) self->trigger(index);
  });
}

}  // namespace velmor::app
