// The window thread's time per write of a long text that the app keeps
// while it is typed: the capture sheet's draft (the preference store, a JSON
// file) and the note kept with a shared text's request (the hand-over
// queue), at 1 KiB, 1 MiB and 16 MiB. Only the call made on the window
// thread is timed; the writing that follows it elsewhere is waited for
// between the iterations, outside the time.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

#include "kit/provider_scope.h"
#include "link_source/hand_over_queue.h"
#include "link_source/link_source.h"
#include "preferences/json_preference_store.h"
#include "state/settings_provider.h"
#include "ui/home/kept_share.h"

namespace {

using velmor::app::KeptShare;
using velmor::platform::HandOverQueue;
using velmor::platform::JsonPreferenceStore;
using velmor::platform::LinkSource;

// Typed words in lines, a few letters outside ASCII, `bytes` long in UTF-8;
// `mark` tells two texts of a size apart.
QString typedText(qsizetype bytes, QChar mark) {
  const QString line = QStringLiteral("A thought worth keeping for later, née #idea ") + mark + u'\n';
  const qsizetype lineBytes = line.toUtf8().size();
  QString text;
  text.reserve(bytes);
  for (qsizetype n = 0; n + lineBytes <= bytes; n += lineBytes) text += line;
  while (text.toUtf8().size() < bytes) text += mark;
  return text;
}

struct Texts {
  QString a, b;
  explicit Texts(qsizetype bytes) : a(typedText(bytes, u'a')), b(typedText(bytes, u'b')) {}
  const QString& next(bool odd) const { return odd ? b : a; }
};

// 1 KiB, 1 MiB and 16 MiB, the time of the window thread's call alone.
void atEachSize(benchmark::internal::Benchmark* b) {
  b->Arg(1 << 10)->Arg(1 << 20)->Arg(16 << 20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
}

// The draft as the capture sheet stores it: through the settings, into
// the preference file of a folder of its own.
void BM_DraftWrite(benchmark::State& state) {
  const Texts texts(state.range(0));
  QTemporaryDir dir;
  velmor::app::ScopedProviderScope scope;
  JsonPreferenceStore prefs(JsonPreferenceStore::filePathIn(dir.path()));
  scope.scope().provide<velmor::platform::PreferenceStore>(&prefs);
  velmor::app::SettingsNotifier& settings = velmor::app::settingsProvider();
  bool odd = false;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    settings.saveDraft(texts.next(odd = !odd));
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    prefs.flush();
  }
}
BENCHMARK(BM_DraftWrite)->Apply(atEachSize);

// The note kept with a shared text's request, as its sheet keeps it.
void BM_KeptNoteWrite(benchmark::State& state) {
  const Texts texts(state.range(0));
  QTemporaryDir dir;
  HandOverQueue queue(dir.path());
  const QString name = queue.put(QStringLiteral("velmor://share?text=shared"));
  queue.take(name);
  auto links = std::make_unique<LinkSource>(std::nullopt, &queue);
  KeptShare keeper(*links, name);
  bool odd = false;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    keeper.keep(texts.next(odd = !odd));
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    links->flushWrites();
  }
}
BENCHMARK(BM_KeptNoteWrite)->Apply(atEachSize);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
