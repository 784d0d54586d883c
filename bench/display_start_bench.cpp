// The real program on an X display: from exec of `velmor` to the first frame
// painted into its main window, and the memory it holds 3 s after exec.
// Each iteration starts Xvfb's display afresh for nothing but the program:
// a new process with a data folder of 10,000 (or 100,000) dots past
// onboarding. The main window is the second top-level window mapped (the
// launch screen is the first); its first paint is the first X Damage report
// on it after the one the server makes when the damage object is created. Targets at 10,000 dots: under 300 ms to the
// painted frame, under 100 MiB resident with the software renderer (under 200 MiB at 100,000). The second argument
// forces the GL renderer (QSG_RHI_BACKEND=opengl) for comparison; 0 leaves the choice to the program.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// One Xvfb server for the whole run.
class Display {
 public:
  Display() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buf[32] = {};
    std::string number;
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
      number.append(buf, static_cast<std::size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
    readEnd_ = fds[0];  // kept open: Xvfb may write to it again
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (!number.empty()) name_ = ":" + number;
  }
  ~Display() {
    if (readEnd_ >= 0) close(readEnd_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  int readEnd_ = -1;
  std::string name_;
};

Display& display() {
  static Display d;
  return d;
}

QString fixtureRoot(int dots) {
  static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
  auto& dir = dirs[dots];
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    velmor::bench::makeAppFolder(dir->path(), dots);
  }
  return dir->path();
}

double residentMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return -1;
}

struct Run {
  double mappedMs = -1;   // the main window mapped
  double paintedMs = -1;  // its first damage
  double rssMiB = -1;     // 3 s after exec
  std::string error;
};

Run startOnce(const QString& root, int iteration, bool forceGl) {
  Run run;
  xcb_connection_t* c = xcb_connect(display().name().c_str(), nullptr);
  if (xcb_connection_has_error(c)) {
    run.error = "no X display " + display().name();
    xcb_disconnect(c);
    return run;
  }
  const xcb_query_extension_reply_t* damageExt = xcb_get_extension_data(c, &xcb_damage_id);
  if (!damageExt || !damageExt->present) {
    run.error = "no Damage extension";
    xcb_disconnect(c);
    return run;
  }
  free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
  const xcb_window_t rootWindow = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, rootWindow, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);

  // A fresh runtime folder: the single-instance socket of the last run is gone.
  const QString runtime = root + "/run-" + QString::number(iteration);
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const std::string group = (root + "/groups").toStdString();
  const std::string xdg = (root + "/xdg").toStdString();
  const std::string runDir = runtime.toStdString();

  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display().name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("VELMOR_APP_GROUP_ROOT", group.c_str(), 1);
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runDir.c_str(), 1);
    if (forceGl) setenv("QSG_RHI_BACKEND", "opengl", 1);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    execl(VELMOR_PROGRAM, VELMOR_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto msSince = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - started).count(); };

  std::vector<xcb_window_t> mapped;
  xcb_window_t mainWindow = XCB_NONE;
  int damageReports = 0;
  pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
  while (run.paintedMs < 0 && msSince() < 20000) {
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (!event) {
      poll(&pfd, 1, 50);
      continue;
    }
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      bool seen = false;
      for (xcb_window_t w : mapped) seen = seen || w == map->window;
      if (!seen) {
        mapped.push_back(map->window);
        if (mapped.size() == 2) {
          mainWindow = map->window;
          run.mappedMs = msSince();
          xcb_damage_create(c, xcb_generate_id(c), mainWindow, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
          xcb_flush(c);
        }
      }
    } else if (type == damageExt->first_event + XCB_DAMAGE_NOTIFY) {
      const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (damage->drawable == mainWindow) {
        // The server reports the whole window once when the damage object is
        // made; the program's first frame is the next report.
        if (++damageReports == 2) run.paintedMs = msSince();
        xcb_damage_subtract(c, damage->damage, XCB_NONE, XCB_NONE);
        xcb_flush(c);
      }
    }
    free(event);
  }
  if (run.paintedMs < 0) run.error = "no painted main window within 20 s";
  if (run.error.empty()) {
    std::this_thread::sleep_until(started + std::chrono::seconds(3));
    run.rssMiB = residentMiB(pid);
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  xcb_disconnect(c);
  return run;
}

void BM_DisplayStartToPaintedWindow(benchmark::State& state) {
  if (display().name().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  const QString root = fixtureRoot(static_cast<int>(state.range(0)));
  static int iteration = 0;
  double mapped = 0;
  double rss = 0;
  int runs = 0;
  for (auto _ : state) {
    const Run run = startOnce(root, ++iteration, state.range(1) != 0);
    if (!run.error.empty()) {
      state.SkipWithError(run.error.c_str());
      return;
    }
    state.SetIterationTime(run.paintedMs / 1000.0);
    mapped += run.mappedMs;
    rss += run.rssMiB;
    ++runs;
  }
  if (runs > 0) {
    state.counters["mapped_ms"] = mapped / runs;
    state.counters["rss_MiB_at_3s"] = rss / runs;
  }
}
BENCHMARK(BM_DisplayStartToPaintedWindow)
    ->ArgNames({"dots", "gl"})
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 0})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
