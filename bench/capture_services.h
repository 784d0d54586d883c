// The app's data and the services a capture sheet needs, for the benchmarks
// that open one without the running app: the data opened through AppData on
// a folder of dots, the popups' clipboard and toasts kept out of the
// desktop's, no cloud backup after a save, preferences in memory and the
// fake recogniser.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

#include "bench_fixture.h"
#include "clipboard/fake_clipboard.h"
#include "cloud/cloud_backup.h"
#include "data/app_data.h"
#include "kit/provider_scope.h"
#include "preferences/memory_preference_store.h"
#include "speech/fake_speech_recognizer.h"
#include "ui/views/screen_popups.h"
#include "util/date_format_qml.h"
#include "velmor_data/memo_store.h"

namespace velmor::bench {

class QuietPopups : public app::ScreenPopups {
 public:
  QuietPopups() : ScreenPopups(app::ProviderToken{}) {}
  void toast(const QString&, app::DSToastOptions) override {}
  platform::Clipboard& clipboard() override { return board; }
  platform::FakeClipboard board;
};

class NoBackups : public app::CloudBackupNotifier {
 public:
  NoBackups() : CloudBackupNotifier(app::ProviderToken{}) {}
  void autoBackupIfDue() override {}
};

struct CaptureServices {
  app::ScopedProviderScope scope;
  QTemporaryDir dir;
  app::AppData::Environment env;
  MemoStore* store = nullptr;
  platform::MemoryPreferenceStore prefs;
  platform::FakeSpeechRecognizer speech;

  explicit CaptureServices(int dots) {
    const QString root = dir.path();
    makeAppFolder(root, dots);
    env.appGroup = [root](const QString& id) -> std::optional<QString> { return root + "/groups/" + id; };
    env.applicationSupport = [root] { return root + "/xdg/velmor/ApplicationSupport"; };
    env.temporary = [root] { return root + "/tmp"; };
    env.startLater = [](std::function<void()>) {};
    scope.scope().provide<app::AppData::Environment>(&env);
    scope.scope().provide<platform::PreferenceStore>(&prefs);
    scope.scope().put<app::ScreenPopups>(std::make_unique<QuietPopups>());
    scope.scope().put<app::CloudBackupNotifier>(std::make_unique<NoBackups>());
    scope.scope().get<app::DateFormat>().setLocale(QStringLiteral("en_US"));
    platform::installSpeechRecognizer(&speech);
    app::AppData::init();
    store = &app::AppData::store();
  }
};

}  // namespace velmor::bench
