/*
 * Builds the share composer's card descriptions as QVariantMaps for QML: memoCard_ holds a memo
 * with at most its two newest annotations, and dataCard_ holds the heatmap and year-review cards.
 * Every input ends in rebuild, which remakes both maps and emits changed. These inputs are the
 * memo id, the kind, the year, the options, and the active-dots, memo-by-id, annotation-support
 * and locale providers. Insight statistics are cached by a generation that only active-dot changes
 * bump, and also by whether dots are used, the local day and the selected year. Option toggles
 * therefore redo colours and sizes without recomputing insights. Share and save are coroutines
 * that capture the card as a PNG, hold busy_ so a second tap is ignored, and check a QPointer to
 * the controller after each await.
 */
#include "ui/share/share_composer_controller.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <array>

#include "base/unicode_text.h"
#include "data/app_data.h"
#include "ds/components/ds_sheet.h"
#include "ds/components/ds_toast.h"
#include "ds/ds_haptics.h"
#include "ds/ds_theme.h"
#include "kit/guard.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "log/log.h"
#include "state/connect_provider.h"
#include "state/store_providers.h"
#include "ui/navigation/routes.h"
#include "ui/share/share_exporter.h"
#include "ui/views/screen_popups.h"
#include "util/date_format.h"
#include "util/date_format_qml.h"

namespace velmor::app {

using share::ShareAspectRatio;
using share::ShareCardKind;
using share::ShareOptions;
using share::ShareTemplate;

namespace {

// share::Argb is read as a QRgb, which keeps alpha in the top byte (0xAARRGGBB).
QColor argb(share::Argb value) { return QColor::fromRgba(value); }

// Sizes that depend on the ratio: 1:1 / 4:5 / 9:16.
double byRatio(ShareAspectRatio r, double square, double other) { return r == ShareAspectRatio::r1x1 ? square : other; }

// The data cards' palette: the design system's light or dark one, whatever
// the app's own appearance.
struct DataPalette {
  share::Argb background, surface, ink, inkSecondary, inkTertiary, accent, accentSoft;
  // Five shades indexed by heatmap level. buildDataCard clamps every day's level into 0..4, so an
  // index never falls outside this array.
  std::array<share::Argb, 5> heat;
};

// Both palettes are function-local statics, built once on first use and shared by every card.
const DataPalette& dataPalette(bool dark) {
  static const DataPalette light{
      0xFFF2F3F5, 0xFFFFFFFF, 0xFF161618, 0xFF9CA3AD,
      0xFFC7CDD6, 0xFF15BAF0, 0xFFD7E8FF, {0xFFE8EAED, 0x4015BAF0, 0x8015BAF0, 0xCC15BAF0, 0xFF15BAF0}};
  static const DataPalette darkPalette{
      0xFF0E0F11, 0xFF191B1F, 0xFFE6ECF5, 0xFF6A727D,
      0xFF454B54, 0xFF15BAF0, 0xFF2F4C74, {0xFF22252A, 0x4015BAF0, 0x8015BAF0, 0xCC15BAF0, 0xFF15BAF0}};
  return dark ? darkPalette : light;
}

// 1:1 gives `square`, 4:5 gives `fourFive`, and any other ratio falls to `nineSixteen`.
double byRatio3(ShareAspectRatio r, double square, double fourFive, double nineSixteen) {
  return r == ShareAspectRatio::r1x1 ? square : r == ShareAspectRatio::r4x5 ? fourFive : nineSixteen;
}

// The strings are reloaded on each call for the current locale, so titles follow a locale change
// without any cached copy.
S texts() { return S::load(ProviderScope::current().get<DateFormat>().locale()); }

}  // namespace

ShareComposerController::ShareComposerController(QObject* parent) : QObject(parent) {
  auto& scope = ProviderScope::current();
  // Only this provider bumps generation_, which is the one input that forces the insight
  // statistics to be recomputed.
  connect(&scope.get<ActiveMemosProvider>(), &Provider::changed, this, [this] {
    ++generation_;
    rebuild();
  });
  connect(&scope.get<MemoByIdProvider>(), &Provider::changed, this, &ShareComposerController::rebuild);
  connect(&scope.get<SupportsAnnotationsProvider>(), &Provider::changed, this, &ShareComposerController::rebuild);
  connect(&scope.get<DateFormat>(), &DateFormat::localeChanged, this, &ShareComposerController::rebuild);
  // The selected year starts as the current local year, read through the injectable clock.
  selectedYear_ = DateTime::local(nowMicros()).fields().year;
  rebuild();
}

ShareComposerController::~ShareComposerController() = default;

void ShareComposerController::setMemoId(const QString& id) {
  // Setting the same id is a no-op, so there is no signal and no rebuild.
  if (id == memoId_) return;
  memoId_ = id;
  emit inputChanged();
  rebuild();
}

QString ShareComposerController::kindName() const { return kit::qstr(std::string(share::nameOf(kind_))); }

ShareComposerController::CardKind ShareComposerController::cardKind() const {
  switch (kind_) {
    case ShareCardKind::memo:
      return CardKind::Memo;
    case ShareCardKind::heatmap:
      return CardKind::Heatmap;
    case ShareCardKind::yearReview:
      return CardKind::YearReview;
  }
  // Reached only for an enum value outside the switch's cases.
  return CardKind::Memo;
}

void ShareComposerController::setKindName(const QString& kind) {
  // Any unrecognised name, the empty string included, selects the memo card.
  ShareCardKind next = ShareCardKind::memo;
  if (kind == QLatin1String("heatmap")) next = ShareCardKind::heatmap;
  if (kind == QLatin1String("yearReview")) next = ShareCardKind::yearReview;
  if (next == kind_) return;
  kind_ = next;
  emit inputChanged();
  rebuild();
}

void ShareComposerController::setYear(int year) {
  if (year == year_) return;
  year_ = year;
  // year_ keeps the raw value, while zero or a negative year selects the current year. For
  // example, setYear(0) leaves year_ at 0 and makes selectedYear_ this year.
  selectedYear_ = year > 0 ? year : DateTime::local(nowMicros()).fields().year;
  emit inputChanged();
  rebuild();
}

QVariantList ShareComposerController::templates() const {
  const bool appDark = DSTheme::instance().dark();
  QVariantList out;
  for (ShareTemplate t : share::kAllTemplates) {
    // The light templates always get a border. The dark template gets one only on a dark app,
    // where its card would otherwise blend into the background.
    const bool bordered =
        t == ShareTemplate::white || t == ShareTemplate::grey || (t == ShareTemplate::dark && appDark);
    out << QVariantMap{{QStringLiteral("name"), kit::qstr(std::string(share::nameOf(t)))},
                       {QStringLiteral("labelKey"), kit::qstr(std::string(share::labelKeyOf(t)))},
                       {QStringLiteral("cardColor"), argb(share::colorsOf(t).card)},
                       {QStringLiteral("bordered"), bordered},
                       {QStringLiteral("borderIsStrong"), appDark && t == ShareTemplate::dark}};
  }
  return out;
}

QStringList ShareComposerController::ratioLabels() const {
  QStringList out;
  for (ShareAspectRatio r : share::kAllRatios) out << kit::qstr(std::string(share::labelOf(r)));
  return out;
}

QVariantList ShareComposerController::years() const {
  QVariantList out;
  for (int y : years_) out << y;
  return out;
}

std::int64_t ShareComposerController::nowMicros() const {
  // A provided, non-empty Clock takes precedence over the system time, which lets "now" be pinned.
  if (const Clock* clock = ProviderScope::current().provided<Clock>(); clock && *clock) return (*clock)();
  return systemNowMicros();
}

QString ShareComposerController::title() const {
  // A throw while loading or formatting the strings gives an empty title.
  return kit::guardedOr<QString>("ShareComposer", "title", QString(), [&] {
    const S s = texts();
    switch (kind_) {
      case ShareCardKind::memo:
        return kit::qstr(std::string(s.share_title()));
      case ShareCardKind::heatmap:
        return kit::qstr(s.share_heatmap_card_title(selectedYear_));
      case ShareCardKind::yearReview:
        return kit::qstr(std::string(s.share_year_card_title()));
    }
    return QString();
  });
}

QString ShareComposerController::filePrefix() const {
  switch (kind_) {
    case ShareCardKind::memo:
      // The memo card's file name carries the template name. The data cards carry the selected
      // year, so year Y gives velmor_heatmap_Y or velmor_year_Y.
      return QStringLiteral("velmor_") + kit::qstr(std::string(share::nameOf(options_.templ)));
    case ShareCardKind::heatmap:
      return QStringLiteral("velmor_heatmap_") + QString::number(selectedYear_);
    case ShareCardKind::yearReview:
      return QStringLiteral("velmor_year_") + QString::number(selectedYear_);
  }
  return QStringLiteral("velmor");
}

void ShareComposerController::changeOptions(const ShareOptions::Changes& changes, bool selection) {
  kit::guarded("ShareComposer", "change options", [&] {
    if (selection) {
      DSHaptics::selection();
    } else {
      DSHaptics::light();
    }
    // The options are replaced first and both cards are rebuilt after, all inside the guard, so a
    // throw leaves the old cards in place.
    options_ = options_.copyWith(changes);
    rebuild();
  });
}

void ShareComposerController::selectTemplate(int index) {
  // An out-of-range index is ignored before any haptic or rebuild.
  if (index < 0 || index >= int(share::kAllTemplates.size())) return;
  changeOptions({.templ = share::kAllTemplates[size_t(index)]}, true);
}

void ShareComposerController::selectRatio(int index) {
  if (index < 0 || index >= int(share::kAllRatios.size())) return;
  changeOptions({.ratio = share::kAllRatios[size_t(index)]}, true);
}

// The toggles use the light haptic, while the picks (template, ratio, dark card) pass `true` for
// the selection haptic.
void ShareComposerController::toggleDate() { changeOptions({.showDate = !options_.showDate}, false); }
void ShareComposerController::toggleTags() { changeOptions({.showTags = !options_.showTags}, false); }
void ShareComposerController::toggleAnnotations() {
  changeOptions({.showAnnotations = !options_.showAnnotations}, false);
}
void ShareComposerController::toggleWatermark() { changeOptions({.showWatermark = !options_.showWatermark}, false); }
void ShareComposerController::setDarkDataCard(bool dark) { changeOptions({.darkDataCard = dark}, true); }

void ShareComposerController::selectYear(int year) {
  kit::guarded("ShareComposer", "select year", [&] {
    DSHaptics::selection();
    // The year is not checked here. buildDataCard replaces a year that is not among the snapshot's
    // years.
    selectedYear_ = year;
    rebuild();
  });
}

std::optional<Memo> ShareComposerController::pageMemo() const {
  if (memoId_.isEmpty()) return std::nullopt;
  const std::string id = kit::utf8(memoId_);
  // Active dots are looked up first, and the open store is the fallback. With neither, there is no
  // memo and the card body stays empty.
  if (const Memo* memo = ProviderScope::current().get<MemoByIdProvider>().find(id)) return *memo;
  // Not among the active dots (yet): the store's record.
  if (AppData::isOpen()) return AppData::store().byId(id);
  return std::nullopt;
}

void ShareComposerController::watchThread(const std::string& rootId) {
  // Returns early when the root is unchanged and either a provider is already held or there is no
  // root. A same-id call with no provider retries the watch.
  if (rootId == threadId_ && (thread_ || rootId.empty())) return;
  threadId_ = rootId;
  thread_.reset();
  if (rootId.empty()) return;
  thread_ = effectiveAnnotationsOfProvider(rootId);
  // UniqueConnection keeps a provider object that is handed back again from being connected twice,
  // so rebuild does not run twice per change.
  connect(thread_.get(), &Provider::changed, this, &ShareComposerController::rebuild, Qt::UniqueConnection);
}

void ShareComposerController::rebuild() {
  kit::guarded("ShareComposer", "build the card", [&] {
    // Both kinds of map are always complete, so every card view can bind
    // to them; the data card of a memo card is built over no dots.
    buildMemoCard();
    // The memo card is built before the data card inside one guard, so a throw in the memo card
    // also skips the data card. changed is emitted either way.
    buildDataCard();
  });
  emit changed();
}

void ShareComposerController::buildMemoCard() {
  auto& scope = ProviderScope::current();
  const std::optional<Memo> memo = pageMemo();
  annotations_.clear();
  std::optional<Memo> root;
  // Annotation threads are used only when the store supports them. Otherwise any watch is dropped
  // and no rows are shown.
  if (memo && scope.get<SupportsAnnotationsProvider>().value()) {
    bool rootMissing = false;
    std::string threadId = memo->id();
    root = memo;
    if (memo->isAnnotation()) {
      // For an annotation, the thread is its parent's. If the parent is not among the active dots,
      // nothing is watched, no rows are shown, and the card shows the annotation itself.
      threadId = *memo->parentId();
      const Memo* found = scope.get<MemoByIdProvider>().find(threadId);
      if (found) {
        root = *found;
      } else {
        rootMissing = true;
        root.reset();
      }
    }
    watchThread(rootMissing ? std::string() : threadId);
    if (!rootMissing && thread_) annotations_ = thread_->value();
  } else {
    watchThread({});
  }
  const bool shown = !annotations_.empty() && options_.showAnnotations;
  // The card shows the thread root only when annotation rows are shown, and the page memo
  // otherwise. For example, with an annotation page and showAnnotations off, the annotation is on
  // the card.
  const Memo* cardMemo = shown && root ? &*root : (memo ? &*memo : nullptr);

  const ShareAspectRatio r = options_.ratio;
  const ShareTemplate t = options_.templ;
  const auto colors = share::colorsOf(t);
  const S s = texts();
  const Locale& locale = scope.get<DateFormat>().locale();
  QVariantMap card;
  card[QStringLiteral("frameColor")] = argb(colors.frame);
  card[QStringLiteral("cardColor")] = argb(colors.card);
  card[QStringLiteral("pillFill")] = argb(colors.pillFill);
  card[QStringLiteral("pillText")] = argb(colors.pillText);
  card[QStringLiteral("metaColor")] = argb(colors.meta);
  card[QStringLiteral("footerColor")] = argb(colors.footer);
  card[QStringLiteral("dividerColor")] = argb(share::withOpacity(colors.footer, 0.35));
  card[QStringLiteral("textColor")] = argb(colors.text);
  card[QStringLiteral("barColor")] = argb(colors.annotationBar);
  card[QStringLiteral("annotationTextColor")] = argb(t == ShareTemplate::dark ? 0xFFE6ECF5u : share::kShareInk);
  card[QStringLiteral("verticalPadding")] = byRatio(r, 20, 28);
  card[QStringLiteral("headerGap")] = byRatio(r, 14, 20);
  card[QStringLiteral("sectionGap")] = byRatio(r, 10, 14);
  card[QStringLiteral("rowGap")] = byRatio(r, 8, 10);
  card[QStringLiteral("footerGap")] = byRatio(r, 12, 20);
  card[QStringLiteral("showWatermark")] = options_.showWatermark;
  // The font is one point smaller when annotation rows share the card.
  card[QStringLiteral("maxFontSize")] = shown ? 15 : 16;
  // Only the "zh" language code uses the wordmark footer, and every other locale uses the
  // lowercase app name.
  card[QStringLiteral("footerIsWordmark")] = locale.languageCode == "zh";
  card[QStringLiteral("footerText")] = kit::qstr(std::string(s.app_name())).toLower();

  QString body;
  QStringList tags;
  QString date;
  if (cardMemo) {
    const auto content = share::ShareMemoContent::fromRaw(toUtf16(cardMemo->content()), options_.showTags);
    body = QString::fromStdU16String(content.body);
    if (options_.showTags) {
      // At most the first four tags are put on the card.
      for (size_t i = 0; i < content.tags.size() && i < 4; ++i) tags << QString::fromStdU16String(content.tags[i]);
    }
    if (options_.showDate) {
      date = kit::qstr(DSDateFormat::yearMonthDay(locale, cardMemo->createdAt()));
    }
  }
  card[QStringLiteral("body")] = body;
  card[QStringLiteral("tags")] = tags;
  card[QStringLiteral("date")] = date;

  QVariantList rows;
  if (shown) {
    // Only the last two annotations are shown. With five annotations, first is 3 and count is 2.
    const size_t first = annotations_.size() > 2 ? annotations_.size() - 2 : 0;
    const int count = int(annotations_.size() - first);
    // The text lines allowed per row: on 1:1 a single row gets 2 lines and two rows get 1 each,
    // 4:5 gets 2, and 9:16 gets 3.
    const int lines = r == ShareAspectRatio::r1x1 ? (count == 1 ? 2 : 1) : r == ShareAspectRatio::r4x5 ? 2 : 3;
    // Row labels are deltas from the card memo's creation time, which is nullopt when no memo is
    // on the card.
    const auto rootTime = cardMemo ? cardMemo->createdAt() : std::nullopt;
    for (size_t i = first; i < annotations_.size(); ++i) {
      const Memo& a = annotations_[i];
      const auto text = share::ShareMemoContent::fromRaw(toUtf16(a.content()), options_.showTags);
      rows << QVariantMap{
          {QStringLiteral("label"), kit::qstr(DSDateFormat::annotationDeltaBetween(s, rootTime, a.createdAt()))},
          {QStringLiteral("text"), QString::fromStdU16String(text.body)},
          {QStringLiteral("lines"), lines}};
    }
  }
  card[QStringLiteral("annotationRows")] = rows;
  memoCard_ = card;
}

void ShareComposerController::buildDataCard() {
  auto& scope = ProviderScope::current();
  auto& active = scope.get<ActiveMemosProvider>();
  static const std::vector<Memo> kNone;
  // The memo kind computes its statistics over no dots, and so does an active-dots provider with
  // no value yet.
  const std::vector<Memo>& memos = active.hasValue() && kind_ != ShareCardKind::memo ? active.value() : kNone;
  const DateTime now = DateTime::local(nowMicros());
  const auto today = now.fields();
  // A key that changes at local midnight. It is combined as year*10000 + month*100 + day, so a
  // composer left open past midnight recomputes.
  const int dayKey = today.year * 10000 + today.month * 100 + today.day;

  const bool overDots = kind_ != ShareCardKind::memo;
  // When the cache is rebuilt, its year is reset to 0 and its review to nullopt, so the per-year
  // part below is always redone after a new snapshot.
  if (cache_.generation != generation_ || cache_.overDots != overDots || cache_.dayKey != dayKey || !cache_.snapshot) {
    cache_ =
        StatsCache{generation_, overDots, dayKey, 0, insights::InsightsEngine::compute(memos, now), std::nullopt, {}};
  }
  const insights::InsightsSnapshot& snapshot = *cache_.snapshot;
  years_ = snapshot.years;
  // A year without dots that is not among the years: the newest one.
  if (!years_.empty() && std::find(years_.begin(), years_.end(), selectedYear_) == years_.end()) {
    selectedYear_ = years_.front();
  }
  if (cache_.year != selectedYear_ || !cache_.review) {
    cache_.year = selectedYear_;
    // The snapshot's own review is reused when it is for the selected year, which saves a second
    // pass over the dots.
    cache_.review = selectedYear_ == snapshot.yearReview.year
                        ? snapshot.yearReview
                        : insights::InsightsEngine::yearReview(memos, selectedYear_);
    cache_.weeks = insights::InsightsEngine::buildHeatmapForShare(memos, now, selectedYear_);
  }
  const insights::YearReviewSummary& review = *cache_.review;

  const ShareAspectRatio r = options_.ratio;
  const DataPalette& p = dataPalette(options_.darkDataCard);
  const S s = texts();
  const Locale& locale = scope.get<DateFormat>().locale();
  auto count = [&](std::int64_t n) { return kit::qstr(DSDateFormat::count(locale, n)); };

  QVariantMap card;
  card[QStringLiteral("background")] = argb(p.background);
  card[QStringLiteral("surface")] = argb(p.surface);
  card[QStringLiteral("ink")] = argb(p.ink);
  card[QStringLiteral("inkSecondary")] = argb(p.inkSecondary);
  card[QStringLiteral("inkTertiary")] = argb(p.inkTertiary);
  card[QStringLiteral("accent")] = argb(p.accent);
  card[QStringLiteral("accentSoft")] = argb(p.accentSoft);
  QVariantList heat;
  for (share::Argb c : p.heat) heat << argb(c);
  card[QStringLiteral("heat")] = heat;
  card[QStringLiteral("compact")] = r == ShareAspectRatio::r1x1;
  card[QStringLiteral("showWatermark")] = options_.showWatermark;
  card[QStringLiteral("footerIsWordmark")] = locale.languageCode == "zh";
  card[QStringLiteral("footerText")] = kit::qstr(std::string(s.app_name())).toLower();
  card[QStringLiteral("yearText")] = QString::number(selectedYear_);
  card[QStringLiteral("totalDots")] = count(review.totalDots);
  card[QStringLiteral("activeDays")] = count(review.activeDays);
  card[QStringLiteral("streak")] = kit::qstr(s.insights_streak_days(review.longestStreak));

  {
    card[QStringLiteral("heatmapPadding")] = byRatio(r, 20, 28);
    card[QStringLiteral("titleGap")] = byRatio(r, 10, 14);
    card[QStringLiteral("titleSize")] = byRatio(r, 18, 20);
    card[QStringLiteral("metricsGap")] = byRatio3(r, 14, 20, 28);
    card[QStringLiteral("gridPadding")] = byRatio(r, 10, 14);
    card[QStringLiteral("title")] = kit::qstr(s.share_heatmap_card_title(selectedYear_));
    QVariantList weeks;
    for (const auto& week : cache_.weeks) {
      QVariantList days;
      // Future days become -1 so the grid can draw them apart from the 0..4 heat levels.
      for (const auto& day : week.days) days << (day.isFuture ? -1 : std::clamp(day.level, 0, 4));
      weeks << QVariant(days);
    }
    card[QStringLiteral("weeks")] = weeks;
  }
  {
    card[QStringLiteral("verticalPadding")] = byRatio3(r, 18, 20, 28);
    card[QStringLiteral("yearGap")] = byRatio3(r, 8, 10, 16);
    card[QStringLiteral("yearSize")] = byRatio3(r, 26, 28, 36);
    card[QStringLiteral("boxGap")] = byRatio3(r, 10, 12, 22);
    card[QStringLiteral("boxPadding")] = byRatio3(r, 10, 12, 16);
    card[QStringLiteral("rowGap")] = byRatio3(r, 8, 10, 14);
    card[QStringLiteral("metricsCompact")] = r != ShareAspectRatio::r9x16;
    card[QStringLiteral("tagGap")] = r == ShareAspectRatio::r9x16 ? 16 : 10;
    card[QStringLiteral("quoteGap")] = r == ShareAspectRatio::r9x16 ? 18 : 10;
    card[QStringLiteral("footerGap")] = byRatio3(r, 8, 12, 16);
    card[QStringLiteral("subtitle")] =
        kit::qstr(s.insights_year_review_title(selectedYear_, DSDateFormat::count(locale, review.totalDots)));
    // A dash is shown when the review has no busiest month.
    QString busiest = QStringLiteral("—");
    if (review.busiestMonth) {
      std::int64_t first = 0;
      CalendarFields fields;
      fields.year = selectedYear_;
      fields.month = *review.busiestMonth;
      fields.day = 1;
      // Noon on the first keeps the local time away from midnight, so the formatted month is the
      // one meant.
      fields.hour = 12;
      localToMicros(fields, first);
      busiest = kit::qstr(DSDateFormat::withPattern(DSDateFormat::intlLocale(locale), "MMM", DateTime::local(first)));
    }
    card[QStringLiteral("busiestMonth")] = busiest;
    QStringList tags;
    // At most three top tags are put on the card.
    for (size_t i = 0; i < review.topTags.size() && i < 3; ++i) tags << kit::qstr(review.topTags[i].display);
    card[QStringLiteral("tags")] = tags;
    QString quote;
    // The quote memo's trimmed content takes precedence over the plain quote text.
    if (review.quoteMemo) {
      quote = kit::qstr(trimUnicode(review.quoteMemo->content()));
    } else if (review.quote) {
      quote = kit::qstr(*review.quote);
    }
    // The 1:1 card never shows the quote, and an empty quote is never shown.
    const bool showQuote = r != ShareAspectRatio::r1x1 && !quote.isEmpty();
    card[QStringLiteral("quote")] = showQuote ? quote : QString();
    card[QStringLiteral("quoteLines")] = r == ShareAspectRatio::r9x16 ? 5 : 2;
  }
  dataCard_ = card;
}

void ShareComposerController::setBusy(bool busy) {
  // busyChanged is sent only on a real change.
  if (busy == busy_) return;
  busy_ = busy;
  emit busyChanged();
}

void ShareComposerController::share(QQuickItem* card, QQuickItem* shareButton) {
  kit::guarded("ShareComposer", "share", [&] { handleSystemShare(card, shareButton); });
}

void ShareComposerController::save(QQuickItem* card) {
  kit::guarded("ShareComposer", "save", [&] { handleSaveToGallery(card); });
}

QCoro::Task<void> ShareComposerController::handleSystemShare(QPointer<QQuickItem> card,
                                                             QPointer<QQuickItem> shareButton) {
  // Share and save share busy_, so a tap on either while one is running is ignored.
  if (busy_) co_return;
  setBusy(true);
  QPointer<ShareComposerController> self(this);
  // The strings, colour, prefix, size and context are all read before the first suspension, while
  // the controller is known to be alive.
  const QString failed = kit::guardedOr<QString>("ShareComposer", "texts", QString(),
                                                 [] { return kit::qstr(std::string(texts().share_save_failed())); });
  const QColor danger = DSTheme::instance().colors().danger;
  const QString prefix = filePrefix();
  const QSizeF size(cardWidth(), cardHeight());
  // The popups anchor to contextItem_ when it is set, and to the card item when it is not.
  QPointer<QQuickItem> context = contextItem_ ? contextItem_ : card;
  bool failure = false;
  try {
    auto capturing = ShareExporter::instance().capturePng(card, size);
    const QByteArray png = co_await std::move(capturing);
    // The controller is gone, so the coroutine stops without touching any member, busy_ included.
    if (!self) co_return;
    if (png.isEmpty()) {
      failure = true;
    } else {
      std::optional<QRectF> anchor;
      // The share anchor is set only for a button that is on a window and has a positive width,
      // and it is given in scene coordinates.
      if (shareButton && shareButton->window() && shareButton->width() > 0) {
        anchor = QRectF(shareButton->mapToScene(QPointF(0, 0)), QSizeF(shareButton->width(), shareButton->height()));
      }
      auto sharing = ShareExporter::instance().sharePng(png, prefix, anchor, context);
      co_await std::move(sharing);
    }
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("ShareComposer")).noquote() << "share failed:" << e.what();
    failure = true;
  }
  if (!self) co_return;
  if (failure) {
    DSHaptics::light();
    // One failure toast covers both an empty capture and a thrown error.
    screenPopups().toast(failed, DSToastOptions{.accentColor = danger});
  }
  setBusy(false);
}

QCoro::Task<void> ShareComposerController::handleSaveToGallery(QPointer<QQuickItem> card) {
  if (busy_) co_return;
  setBusy(true);
  QPointer<ShareComposerController> self(this);
  // If loading the strings throws, both stay empty and the toasts show no text.
  QString failed, saved;
  kit::guarded("ShareComposer", "texts", [&] {
    const S s = texts();
    failed = kit::qstr(std::string(s.share_save_failed()));
    saved = kit::qstr(std::string(s.share_saved_to_gallery()));
  });
  const auto colors = DSTheme::instance().colors();
  const QString prefix = filePrefix();
  const QSizeF size(cardWidth(), cardHeight());
  QPointer<QQuickItem> context = contextItem_ ? contextItem_ : card;
  try {
    auto capturing = ShareExporter::instance().capturePng(card, size);
    const QByteArray png = co_await std::move(capturing);
    if (!self) co_return;
    if (png.isEmpty()) {
      DSHaptics::light();
      screenPopups().toast(failed, DSToastOptions{.accentColor = colors.danger});
    } else {
      auto saving = ShareExporter::instance().saveToGallery(png, prefix);
      const SaveGalleryResult result = co_await std::move(saving);
      if (!self) co_return;
      switch (result.status) {
        case SaveGalleryStatus::success:
          DSHaptics::medium();
          screenPopups().toast(saved,
                               DSToastOptions{.accentColor = colors.success, .icon = QStringLiteral("check_circle")});
          break;
        case SaveGalleryStatus::permissionDenied: {
          DSHaptics::light();
          auto guide =
              screenPopups().sheet(context, kSharePermissionSheet, DSSheetOptions{true, true}, "ShareComposer");
          co_await std::move(guide);
          if (!self) co_return;
          break;
        }
        case SaveGalleryStatus::failed:
          DSHaptics::light();
          screenPopups().toast(failed, DSToastOptions{.accentColor = colors.danger});
          break;
      }
    }
  } catch (const std::exception& e) {
    // An error of the capture is not a toast: it is printed, like any error
    // that escapes an action.
    qCDebug(velmor::log::category("ShareComposer")).noquote() << "save failed:" << e.what();
  }
  // busy_ is cleared only if the controller survived the last await.
  if (self) setBusy(false);
}

}  // namespace velmor::app
