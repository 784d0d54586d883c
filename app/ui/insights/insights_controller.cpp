/*
 * Keeps the insights screen in step with the published insights snapshot and the list of active
 * memos, and computes only the random revisit pick itself. The constructor subscribes to snapshot,
 * active-memo and locale changes: snapshot and locale changes re-run refresh, and active-memo
 * changes only re-run resolveRandom. refresh copies the shared snapshot into the heatmap, top-tag
 * and on-this-day models, then re-resolves the random memo. The random card is chosen in this
 * order: the last shuffled memo while it is still active, then the provider's seeded pick, then
 * the first active memo. selectDay fills the day-memo model from the snapshot's per-day map, then
 * either shows a toast for an empty day or opens a sheet, removing any earlier sheet first.
 */
#include "ui/insights/insights_controller.h"

#include <algorithm>

#include "base/unicode_text.h"
#include "connect/revisit.h"
#include "ds/components/ds_sheet.h"
#include "ds/components/ds_toast.h"
#include "ds/design_system.h"
#include "ds/ds_haptics.h"
#include "kit/guard.h"
#include "kit/provider_scope.h"
#include "kit/qt_text.h"
#include "l10n/l10n.h"
#include "state/insights_provider.h"
#include "state/store_providers.h"
#include "ui/navigation/navigator.h"
#include "ui/views/screen_popups.h"
#include "util/date_format.h"
#include "util/date_format_qml.h"

namespace velmor::app {

namespace {

// While the provider has no value yet, this returns a function-local static empty vector, so
// callers always get a valid reference and see an empty list.
const std::vector<Memo>& activeMemos() {
  ActiveMemosProvider& active = ProviderScope::current().get<ActiveMemosProvider>();
  static const std::vector<Memo> none;
  return active.hasValue() ? active.value() : none;
}

// Content is trimmed with trimUnicode before conversion, so "  morning  " becomes "morning" in
// every row and on the card.
QString trimmedContent(const Memo& memo) { return kit::qstr(trimUnicode(memo.content())); }

}  // namespace

// Each role list fixes the role order of its model. The map keys built in refresh and selectDay
// must match these strings exactly, or data() returns an empty value for that role.
InsightsController::InsightsController(QObject* parent)
    : QObject(parent),
      topTags_({"rank", "display", "countText", "fraction", "label"}),
      onThisDay_({"memoId", "content", "yearsAgo", "dateText"}),
      dayMemos_({"memoId", "content", "timeText"}) {
  // Starts from a default snapshot so that every getter dereferencing snapshot_ has an object,
  // even before refresh first assigns it.
  snapshot_ = std::make_shared<const insights::InsightsSnapshot>();
  kit::guarded("Insights", "start", [this] {
    auto& provider = ProviderScope::current().get<InsightsSnapshotProvider>();
    // Active-memo changes only re-resolve the random pick, because snapshot changes arrive through
    // their own signal and already end in resolveRandom.
    connect(&provider, &Provider::changed, this, [this] { refresh(); });
    auto& active = ProviderScope::current().get<ActiveMemosProvider>();
    connect(&active, &Provider::changed, this,
            [this] { kit::guarded("Insights", "activeChanged", [this] { resolveRandom(); }); });
    auto& dates = ProviderScope::current().get<DateFormat>();
    // A locale change re-runs refresh so that grouped counts and the heatmap's month labels are
    // rebuilt; setWeeks compares the locale too, so the heatmap resets even when its weeks are
    // equal.
    connect(&dates, &DateFormat::localeChanged, this, [this] { refresh(); });
  });
  refresh();
}

// The QPointer becomes null if the sheet request was already destroyed, so removed() is only
// called on a live request.
InsightsController::~InsightsController() {
  if (daySheet_) daySheet_->removed();
}

std::string InsightsController::intlLocale() const {
  return kit::utf8(ProviderScope::current().get<DateFormat>().intlLocale());
}

QString InsightsController::grouped(std::int64_t value) const {
  return kit::qstr(DSDateFormat::count(ProviderScope::current().get<DateFormat>().locale(), value));
}

QString InsightsController::totalDotsText() const { return grouped(snapshot_->totalDots); }
QString InsightsController::activeDaysText() const { return grouped(snapshot_->activeDays); }
QString InsightsController::thisMonthText() const { return grouped(snapshot_->thisMonth); }
QString InsightsController::reviewCountText() const { return grouped(snapshot_->yearReview.totalDots); }

// Worked values: with currentYear 2024, a 2021 memo gives 3, a 1900 memo gives 124 and is clamped
// to 99, and a memo from this year gives 0 and is raised to 1.
int InsightsController::yearsAgo(const Memo& memo, int currentYear) {
  const auto created = Stamp::parse(memo.createTime());
  if (!created) return 1;
  return std::clamp(currentYear - created->localFields().year, 1, 99);
}

void InsightsController::refresh() {
  kit::guarded("Insights", "refresh", [this] {
    // Holding the shared pointer keeps the getters on one consistent snapshot until the next
    // refresh replaces it.
    snapshot_ = ProviderScope::current().get<InsightsSnapshotProvider>().value();
    const insights::InsightsSnapshot& s = *snapshot_;
    heatmap_.setWeeks(s.heatmapWeeks, kit::qstr(intlLocale()));

    QList<QVariantMap> tags;
    // The first tag's count serves as the maximum, and the floor of 1 avoids a division by zero.
    // For counts 2 and 1 the fractions are 1.0 and 0.5, and any fraction below 0.08 is raised to
    // 0.08.
    const int maximum = s.topTags.empty() ? 1 : std::max(1, s.topTags.front().count);
    for (std::size_t i = 0; i < s.topTags.size(); ++i) {
      const insights::TagCount& tag = s.topTags[i];
      tags.append({{QStringLiteral("rank"), static_cast<int>(i + 1)},
                   {QStringLiteral("display"), kit::qstr(tag.display)},
                   {QStringLiteral("countText"), grouped(tag.count)},
                   {QStringLiteral("fraction"), std::clamp(static_cast<double>(tag.count) / maximum, 0.08, 1.0)},
                   {QStringLiteral("label"),
                    QStringLiteral("#") + kit::qstr(tag.display) + QLatin1Char(' ') + QString::number(tag.count)}});
    }
    topTags_.setRows(std::move(tags));

    // The year comes from the snapshot's today rather than a fresh clock reading, so yearsAgo
    // agrees with the snapshot it is shown with.
    const int currentYear = s.today.localFields().year;
    QList<QVariantMap> past;
    for (const Memo& memo : s.onThisDay) {
      past.append(
          {{QStringLiteral("memoId"), kit::qstr(memo.id())},
           {QStringLiteral("content"), trimmedContent(memo)},
           {QStringLiteral("yearsAgo"), yearsAgo(memo, currentYear)},
           {QStringLiteral("dateText"), kit::qstr(DSDateFormat::compactDotDate(Stamp::parse(memo.createTime())))}});
    }
    onThisDay_.setRows(std::move(past));
    emit snapshotChanged();
    // The seeded pick arrives together with the snapshot, so every new snapshot re-resolves the
    // random card after the models are filled.
    resolveRandom();
  });
}

// Updates random_ from the current active list. It emits randomChanged only when the resolved pick
// differs, which keeps the card from fading again on unrelated store changes.
void InsightsController::resolveRandom() {
  const std::vector<Memo>& memos = activeMemos();
  std::optional<Memo> pick;
  if (!memos.empty()) {
    // A memo chosen by shuffle is kept only while its id is still in the active list; once it is
    // trashed, resolution falls through to the seeded pick.
    if (shuffledMemo_) {
      const auto found =
          std::find_if(memos.begin(), memos.end(), [&](const Memo& m) { return m.id() == shuffledMemo_->id(); });
      if (found != memos.end()) pick = *found;
    }
    // The seeded pick of the day comes with the snapshot (computed on the
    // worker over the same list), so a store change costs no scan here.
    if (!pick) pick = ProviderScope::current().get<InsightsSnapshotProvider>().seededPick();
    // An empty active list leaves pick unset, so random_ is cleared and hasRandom becomes false.
    if (!pick) pick = memos.front();
  }
  if (pick == random_) return;
  random_ = std::move(pick);
  emit randomChanged();
}

QString InsightsController::randomId() const { return random_ ? kit::qstr(random_->id()) : QString(); }
QString InsightsController::randomContent() const { return random_ ? trimmedContent(*random_) : QString(); }
QString InsightsController::randomDate() const {
  return random_ ? kit::qstr(DSDateFormat::compactDotDate(Stamp::parse(random_->createTime()))) : QString();
}
QString InsightsController::randomKey() const {
  // Adding shuffleCount_ makes the key change on every shuffle even when the same memo comes back,
  // for example "today_0" then "today_1".
  return random_ ? kit::qstr(random_->id()) + QLatin1Char('_') + QString::number(shuffleCount_) : QString();
}

void InsightsController::shuffle() {
  kit::guarded("Insights", "shuffle", [this] {
    const std::vector<Memo>& memos = activeMemos();
    // With no active memos the method returns before the counter, haptic or signal, so
    // shuffleCount stays 0.
    if (memos.empty()) return;
    DSHaptics::light();
    // The counter is raised before picking, because the fallback below uses its new value as an
    // index.
    ++shuffleCount_;
    connect::Revisit::RandomOptions options;
    std::optional<std::string> excluded;
    if (shuffledMemo_) excluded = shuffledMemo_->id();
    options.excludeId = excluded;
    // The previously shuffled id is excluded, so consecutive shuffles differ whenever another
    // candidate exists. randomOne may return nothing, for example when the only memo was written
    // today.
    std::optional<Memo> pick = connect::Revisit::randomOne(memos, snapshot_->today, options);
    // Fallback: take the non-blank memos other than the excluded one, indexed by shuffleCount_
    // modulo their number; with 3 candidates and a count of 4, index 1 is chosen. If there are
    // none, the first memo is used, even if it is the excluded one.
    if (!pick) {
      std::vector<const Memo*> rest;
      for (const Memo& m : memos)
        if (!isBlank(m.content()) && (!excluded || m.id() != *excluded)) rest.push_back(&m);
      pick = rest.empty() ? memos.front() : *rest[static_cast<std::size_t>(shuffleCount_) % rest.size()];
    }
    // Recording the pick lets resolveRandom keep it across later store changes.
    shuffledMemo_ = pick;
    random_ = std::move(pick);
    emit randomChanged();  // also for the same dot: the key changed
  });
}

void InsightsController::selectDay(int dayKey) {
  kit::guarded("Insights", "selectDay", [this, dayKey] {
    const insights::HeatmapDay* day = heatmap_.dayFor(dayKey);
    // Only a known future day is rejected; a key outside the shown weeks gives a null day and is
    // still selected.
    if (day && day->isFuture) return;  // future days take no taps
    DSHaptics::light();
    heatmap_.setSelectedDayKey(dayKey);
    emit selectedDayKeyChanged();

    // The day key has the form yyyymmdd, so 20240304 splits into year 2024, month 3 and day 4.
    const int year = dayKey / 10000, month = dayKey / 100 % 100, dom = dayKey % 100;
    insights::HeatmapDay date;
    date.year = year;
    date.month = month;
    date.dayOfMonth = dom;
    dayTitle_ = kit::qstr(DSDateFormat::withSkeleton(intlLocale(), "yMMMd", date.day()));

    // A day with no entry in memosByDay yields an empty row list, which leads to the toast below.
    const auto found = snapshot_->memosByDay.find(dayKey);
    QList<QVariantMap> rows;
    if (found != snapshot_->memosByDay.end()) {
      const std::string locale = intlLocale();
      for (const Memo& memo : found->second) {
        rows.append({{QStringLiteral("memoId"), kit::qstr(memo.id())},
                     {QStringLiteral("content"), trimmedContent(memo)},
                     {QStringLiteral("timeText"),
                      kit::qstr(DSDateFormat::withSkeleton(locale, "Hm", Stamp::parse(memo.createTime())))}});
      }
    }
    dayMemos_.setRows(std::move(rows));
    emit dayChanged();

    // An empty day shows a toast made of the title plus the localized empty text, and opens no
    // sheet.
    if (dayMemos_.count() == 0) {
      const S s;
      DSToastOptions options;
      options.icon = QStringLiteral("circle");
      options.duration = std::chrono::milliseconds(2000);
      screenPopups().toast(dayTitle_ + QStringLiteral(" · ") + kit::qstr(s.insights_day_empty()), options);
      return;
    }
    // Any sheet still open is removed before a new one is shown, so daySheet_ refers only to the
    // newest request.
    if (daySheet_) daySheet_->removed();
    DSSheetOptions options;
    // The sheet content receives this controller as its "controller" property, so it can read
    // dayTitle and dayMemos.
    options.contentProperties = {{QStringLiteral("controller"), QVariant::fromValue(this)}};
    daySheet_ =
        DSSheets::showDSSheet(contextItem_, routes::sheet(QStringLiteral("InsightsDaySheet")), options, "Insights");
  });
}

void InsightsController::openTag(int row) {
  kit::guarded("Insights", "openTag", [this, row] {
    // get returns an empty map for a row out of range, so a bad row ends here without a haptic or
    // navigation.
    const QVariantMap tag = topTags_.get(row);
    if (tag.isEmpty()) return;
    DSHaptics::light();
    Navigator::instance().push(routes::search(QStringLiteral("#") + tag.value(QStringLiteral("display")).toString()));
  });
}

void InsightsController::openMemo(const QString& memoId) {
  kit::guarded("Insights", "openMemo", [this, &memoId] {
    if (memoId.isEmpty()) return;
    // The day sheet is closed before pushing the memo route, so the detail page does not open
    // beneath it.
    if (daySheet_) daySheet_->close();
    Navigator::instance().push(routes::noteDetail(memoId));
  });
}

void InsightsController::openDataCard(const QString& kind) {
  kit::guarded("Insights", "openDataCard", [this, &kind] {
    DSHaptics::medium();
    // The card year comes from the snapshot's today, the same year that reviewYear and the
    // on-this-day rows use.
    Navigator::instance().push(routes::shareDataCard(kind, snapshot_->today.localFields().year));
  });
}

void InsightsController::openHeatmapCard() { openDataCard(QStringLiteral("heatmap")); }
void InsightsController::openYearReviewCard() { openDataCard(QStringLiteral("yearReview")); }

}  // namespace velmor::app
