// The real program on an X display: from exec of `velmor` to the first frame
// painted into its main window, and the memory it holds 3 s after exec.
// Each iteration starts Xvfb's display afresh for nothing but the program:
// a new process with a data folder of 10,000 (or 100,000) dots past
// onboarding. The main window is the second top-level window mapped (the
// launch screen is the first); its first paint is the first X Damage report
// on it after the one the server makes when the damage object is created. Targets at 10,000 dots: under 300 ms to the
// painted frame, under 100 MiB resident with the software renderer (under 200 MiB at 100,000). Start-up is flat in the
// number of dots: at 100,000 within 1.25 times the time at 1,000, and resident memory at 100,000 at most 1.6 times that
// at 10,000, in the same run (bench/run prints the ratios). The second argument forces the GL renderer
// (QSG_RHI_BACKEND=opengl) for comparison; 0 leaves the choice to the program.
// BM_DisplayStartFlatInDots also times the window's last change (the settle: the last X Damage report on it that
// changed what it shows, before it has had no frame for a second; and its last frame, shown change or not) and starts
// each store in the states a user's store is found in: closed
// cleanly with nothing to purge, left by a first start that SIGTERM ended, and with a Trash past its 30 days.
// BM_DisplayStartVersusTomboyNg times velmor and tomboy-ng, a separate note program used as the yardstick, in turn in
// the same run, with the same texts; target: velmor's time at most 0.4 times tomboy-ng's. It is skipped when
// tomboy-ng is not installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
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

QString fixtureRoot(int dots, velmor::bench::DotShape shape = velmor::bench::DotShape::uniform) {
  static std::map<std::pair<int, velmor::bench::DotShape>, std::unique_ptr<QTemporaryDir>> dirs;
  auto& dir = dirs[{dots, shape}];
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>();
    velmor::bench::makeAppFolder(dir->path(), dots, shape);
  }
  return dir->path();
}

// The time the main thread of `pid` has run on a CPU: on a busy machine it
// tells the program's own work apart from the time it waited for a CPU.
double mainThreadCpuMs(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
  double ns = -1;
  schedstat >> ns;
  return ns < 0 ? -1 : ns / 1e6;
}

// A line of /proc/<pid>/status in MiB ("VmRSS", "RssAnon", "RssFile").
double statusMiB(pid_t pid, const std::string& key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024.0;
  }
  return -1;
}

double residentMiB(pid_t pid) { return statusMiB(pid, "VmRSS"); }

// A program to start on the display: what to exec (with no arguments), the
// environment it gets on top of the bench's own, and which of the top-level
// windows it maps is its main window (`ordinal` counts distinct mapped windows
// from 1).
struct Launch {
  std::string program;
  std::vector<std::pair<std::string, std::string>> env;
  std::function<bool(xcb_connection_t*, xcb_window_t, std::size_t ordinal)> isMainWindow;
  bool residentAt3s = false;  // wait until 3 s after exec and read the resident size
  bool untilSettled = false;  // wait until the main window has stayed still for kStillMs
};

// The window has settled when no damage came for this long after its last one.
constexpr double kStillMs = 1000;
// How long a start is watched at most.
constexpr double kLongestStartMs = 20000;

struct Run {
  double mappedMs = -1;     // the main window mapped
  double paintedMs = -1;    // its first damage
  double settledMs = -1;    // its last change that shows (when asked for)
  double lastFrameMs = -1;  // its last damage before it stayed still, a frame that changed nothing shown included
  double uiCpuMs = -1;      // the CPU time of the program's main thread by then
  double rssMiB = -1;       // 3 s after exec, when asked for
  double anonMiB = -1;      // of which the heap and other private memory
  double fileMiB = -1;      // of which mapped files (libraries, the database)
  std::string error;
};

// A number for each start in the process, for fresh per-start folders.
int nextStart() {
  static int n = 0;
  return ++n;
}

// A new folder private to its owner (XDG_RUNTIME_DIR must be 0700).
std::string privateFolder(const QString& path) {
  QDir().mkpath(path);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return path.toStdString();
}

// A hash of what the window shows now.
std::size_t windowContent(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (!geometry) return 0;
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u), nullptr);
  free(geometry);
  if (!image) return 0;
  const std::string_view pixels(reinterpret_cast<const char*>(xcb_get_image_data(image)),
                                static_cast<std::size_t>(xcb_get_image_data_length(image)));
  const std::size_t hash = std::hash<std::string_view>{}(pixels);
  free(image);
  return hash;
}

// Starts `launch` on the display and times exec to the main window's map and
// to its first paint: the first X Damage report on it after the one the server
// makes when the damage object is created.
Run startOnce(const Launch& launch) {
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

  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display().name().c_str(), 1);
    for (const auto& [name, value] : launch.env) setenv(name.c_str(), value.c_str(), 1);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    execl(launch.program.c_str(), launch.program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto msSince = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - started).count(); };

  std::vector<xcb_window_t> mapped;
  xcb_window_t mainWindow = XCB_NONE;
  int damageReports = 0;
  double lastDamageMs = -1;
  double lastChangeMs = -1;
  std::size_t shown = 0;
  const auto done = [&] {
    if (run.paintedMs < 0) return false;
    if (launch.residentAt3s && run.rssMiB < 0) return false;
    return !launch.untilSettled || msSince() - lastDamageMs >= kStillMs;
  };
  pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
  while (!done() && msSince() < kLongestStartMs) {
    if (run.paintedMs >= 0 && launch.residentAt3s && run.rssMiB < 0 && msSince() >= 3000) {
      run.rssMiB = residentMiB(pid);
      run.anonMiB = statusMiB(pid, "RssAnon");
      run.fileMiB = statusMiB(pid, "RssFile");
    }
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (!event) {
      poll(&pfd, 1, 10);
      continue;
    }
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY && mainWindow == XCB_NONE) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      bool seen = false;
      for (xcb_window_t w : mapped) seen = seen || w == map->window;
      if (!seen) {
        mapped.push_back(map->window);
        if (launch.isMainWindow(c, map->window, mapped.size())) {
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
        if (++damageReports >= 2) {
          lastDamageMs = msSince();
          if (run.paintedMs < 0) {
            run.paintedMs = lastDamageMs;
            run.uiCpuMs = mainThreadCpuMs(pid);
          }
          // A frame may repaint the window as it was: only a frame that
          // changes what it shows counts for the settle.
          if (launch.untilSettled) {
            if (const std::size_t now = windowContent(c, mainWindow); now != shown) {
              shown = now;
              lastChangeMs = lastDamageMs;
            }
          }
        }
        xcb_damage_subtract(c, damage->damage, XCB_NONE, XCB_NONE);
        xcb_flush(c);
      }
    }
    free(event);
  }
  if (run.paintedMs < 0) {
    run.error =
        launch.program + ": no painted main window within 20 s (" + std::to_string(mapped.size()) + " windows mapped)";
  } else if (launch.untilSettled && msSince() - lastDamageMs < kStillMs) {
    run.error = launch.program + ": the main window was still changing 20 s after exec";
  } else if (launch.untilSettled) {
    run.settledMs = lastChangeMs;
    run.lastFrameMs = lastDamageMs;
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  xcb_disconnect(c);
  return run;
}

// velmor on the data folder `root` (see makeAppFolder). The main window is
// the second top-level window mapped (the launch screen is the first).
Launch velmorLaunch(const QString& root, bool forceGl) {
  Launch launch;
  // VELMOR_PROGRAM in the environment times another build of the program
  // (an older one, for a before and after in the same run).
  const char* program = std::getenv("VELMOR_PROGRAM");
  launch.program = program && *program ? program : VELMOR_PROGRAM;
  // A fresh runtime folder: the single-instance socket of the last run is gone.
  const std::string runDir = privateFolder(root + "/run-" + QString::number(nextStart()));
  launch.env = {{"QT_QPA_PLATFORM", "xcb"},
                {"VELMOR_APP_GROUP_ROOT", (root + "/groups").toStdString()},
                {"XDG_DATA_HOME", (root + "/xdg").toStdString()},
                {"XDG_RUNTIME_DIR", runDir}};
  if (forceGl) launch.env.emplace_back("QSG_RHI_BACKEND", "opengl");
  launch.isMainWindow = [](xcb_connection_t*, xcb_window_t, std::size_t ordinal) { return ordinal == 2; };
  return launch;
}

void BM_DisplayStartToPaintedWindow(benchmark::State& state) {
  if (display().name().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  const QString root = fixtureRoot(static_cast<int>(state.range(0)));
  double mapped = 0;
  double rss = 0;
  double uiCpu = 0;
  int runs = 0;
  for (auto _ : state) {
    Launch launch = velmorLaunch(root, state.range(1) != 0);
    launch.residentAt3s = true;
    const Run run = startOnce(launch);
    if (!run.error.empty()) {
      state.SkipWithError(run.error.c_str());
      return;
    }
    state.SetIterationTime(run.paintedMs / 1000.0);
    mapped += run.mappedMs;
    rss += run.rssMiB;
    uiCpu += run.uiCpuMs;
    ++runs;
  }
  if (runs > 0) {
    state.counters["mapped_ms"] = mapped / runs;
    state.counters["ui_cpu_ms"] = uiCpu / runs;
    state.counters["rss_MiB_at_3s"] = rss / runs;
  }
}
// The states a user's store is found in at a start.
enum class StoreState {
  closedCleanly,  // as written and closed; nothing in the Trash is due
  afterSigterm,   // after the first start of this version on a store of an earlier one (without the indexes of
                  // the lists' reads, its Trash past its 30 days), ended by SIGTERM once the window had settled
  trashExpired,   // closed cleanly, every dot in the Trash moved there over 30 days ago
};

const char* stateName(StoreState s) {
  switch (s) {
    case StoreState::closedCleanly:
      return "closed cleanly";
    case StoreState::afterSigterm:
      return "after a first start ended by SIGTERM";
    case StoreState::trashExpired:
      return "Trash past its 30 days";
  }
  return "";
}

// Copies the folder `from` to `to` (the per-start runtime folders left out).
void copyFolder(const QString& from, const QString& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to.toStdString());
  for (const auto& entry : fs::directory_iterator(from.toStdString())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("run-", 0) == 0) continue;
    fs::copy(entry.path(), fs::path(to.toStdString()) / name, fs::copy_options::recursive);
  }
}

// Moves the deletion time of every dot in the Trash of the folder's store 30
// days back and, when asked, drops the indexes of the lists' reads (a store
// written by an earlier version), through a connection of its own (closed:
// no log is left).
void ageTheTrash(const QString& root, bool dropIndexes) {
  using namespace velmor;
  SqliteDatabaseFactory factory;
  const auto db =
      factory.open((root + "/groups/group.brisvander.velmor.past/Velmor.db").toStdString(), OpenMode::ReadWrite);
  if (dropIndexes) {
    std::vector<std::string> names;
    db->forEach("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'MemoTable_%'", {},
                [&](const Row& row) { names.push_back(textOf(row.at(0)).value_or("")); });
    for (const auto& name : names) db->exec("DROP INDEX " + name);
  }
  std::vector<std::pair<Value, std::string>> moved;
  db->forEach("SELECT rowid AS r, deleteTime FROM MemoTable WHERE deleteTime IS NOT NULL", {}, [&](const Row& row) {
    if (const auto at = Stamp::parse(textOf(row.at(1)))) {
      moved.emplace_back(row.at(0), Stamp::formatMicros(at->micros - MemoStore::kTrashAgeMicros));
    }
  });
  db->transaction([&] {
    for (const auto& [rowid, stamp] : moved) {
      db->execute("UPDATE MemoTable SET deleteTime = ? WHERE rowid = ?", {Value(stamp), rowid});
    }
  });
  db->close();
}

// A folder of `dots` dots of the shape in the state: made once, copied for
// each start (a start changes it).
QString stateTemplate(int dots, velmor::bench::DotShape shape, StoreState storeState) {
  static std::map<std::tuple<int, velmor::bench::DotShape, StoreState>, std::unique_ptr<QTemporaryDir>> dirs;
  auto& dir = dirs[{dots, shape, storeState}];
  if (dir) return dir->path();
  dir = std::make_unique<QTemporaryDir>();
  copyFolder(fixtureRoot(dots, shape), dir->path());
  if (storeState == StoreState::afterSigterm) {
    ageTheTrash(dir->path(), true);
    Launch launch = velmorLaunch(dir->path(), false);
    launch.residentAt3s = true;
    launch.untilSettled = true;
    startOnce(launch);
  } else if (storeState == StoreState::trashExpired) {
    ageTheTrash(dir->path(), false);
  }
  return dir->path();
}

// The ratios of the flat start-up: the three sizes in turn, round after
// round, so a machine that grows busier weighs on each alike; the medians of
// the rounds are compared (the window mapped, painted and settled at 100,000
// against 1,000 dots, resident memory at 100,000 against 10,000). The
// arguments pick the dots, alike (0) or shaped like a user's (1, see
// bench_fixture.h), and the store's state (StoreState). Each start gets a
// fresh copy of the store in its state.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? -1 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_DisplayStartFlatInDots(benchmark::State& state) {
  if (display().name().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  const auto shape = state.range(0) != 0 ? velmor::bench::DotShape::realistic : velmor::bench::DotShape::uniform;
  const auto storeState = static_cast<StoreState>(state.range(1));
  state.SetLabel(stateName(storeState));
  const std::vector<int> sizes = {1'000, 10'000, 100'000};
  QTemporaryDir starts;
  const auto freshCopy = [&](int dots) {
    const QString root = starts.path() + "/" + QString::number(nextStart());
    copyFolder(stateTemplate(dots, shape, storeState), root);
    return root;
  };
  // One round first, not counted: the files and the program into the page cache.
  for (const int dots : sizes) {
    const QString root = freshCopy(dots);
    startOnce(velmorLaunch(root, false));
    QDir(root).removeRecursively();
  }
  std::map<int, std::vector<double>> mappedAt, painted, settled, lastFrame, resident, anon, file, uiCpu;
  for (auto _ : state) {
    double total = 0;
    for (const int dots : sizes) {
      const QString root = freshCopy(dots);
      Launch launch = velmorLaunch(root, false);
      launch.residentAt3s = true;
      launch.untilSettled = true;
      const Run run = startOnce(launch);
      QDir(root).removeRecursively();
      if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
      }
      mappedAt[dots].push_back(run.mappedMs);
      painted[dots].push_back(run.paintedMs);
      settled[dots].push_back(run.settledMs);
      lastFrame[dots].push_back(run.lastFrameMs);
      uiCpu[dots].push_back(run.uiCpuMs);
      resident[dots].push_back(run.rssMiB);
      anon[dots].push_back(run.anonMiB);
      file[dots].push_back(run.fileMiB);
      total += run.paintedMs;
    }
    state.SetIterationTime(total / 1000.0);
  }
  for (const int dots : sizes) {
    const std::string n = std::to_string(dots);
    state.counters["mapped_ms_" + n] = median(mappedAt[dots]);
    state.counters["ms_" + n] = median(painted[dots]);
    state.counters["settled_ms_" + n] = median(settled[dots]);
    state.counters["last_frame_ms_" + n] = median(lastFrame[dots]);
    state.counters["ui_cpu_ms_" + n] = median(uiCpu[dots]);
    state.counters["rss_MiB_" + n] = median(resident[dots]);
    state.counters["anon_MiB_" + n] = median(anon[dots]);
    state.counters["file_MiB_" + n] = median(file[dots]);
  }
  state.counters["mapped_100000_per_1000"] = median(mappedAt[100'000]) / median(mappedAt[1'000]);
  state.counters["start_100000_per_1000"] = median(painted[100'000]) / median(painted[1'000]);
  state.counters["settled_100000_per_1000"] = median(settled[100'000]) / median(settled[1'000]);
  state.counters["last_frame_100000_per_1000"] = median(lastFrame[100'000]) / median(lastFrame[1'000]);
  state.counters["rss_100000_per_10000"] = median(resident[100'000]) / median(resident[10'000]);
}
BENCHMARK(BM_DisplayStartFlatInDots)
    ->ArgNames({"realistic", "store"})
    ->Args({0, static_cast<int>(StoreState::closedCleanly)})
    ->Args({1, static_cast<int>(StoreState::closedCleanly)})
    ->Args({1, static_cast<int>(StoreState::afterSigterm)})
    ->Args({1, static_cast<int>(StoreState::trashExpired)})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DisplayStartToPaintedWindow)
    ->ArgNames({"dots", "gl"})
    ->Args({1'000, 0})
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 0})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A large dot (state.range(0) MiB of prose in paragraphs, as a pasted book
// would be: 16 MiB, the most a new dot's text from the extensions may hold,
// and 20 MiB, which the capture sheet and the JSON import take) on top of
// 10,000 dots: the first painted frame against the same folder without it,
// started in turn in the same run; the medians are compared (target: at most
// 1.5 times, and the larger dot as fast as the smaller).
void BM_DisplayStartWithALargeDotOnTop(benchmark::State& state) {
  if (display().name().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  constexpr int kDots = 10'000;
  static std::map<std::int64_t, std::unique_ptr<QTemporaryDir>> bigDirs;
  auto& bigDir = bigDirs[state.range(0)];
  if (!bigDir) {
    bigDir = std::make_unique<QTemporaryDir>();
    std::string text;
    const std::string sentence = "A long pasted text goes on and on, line after line, with #words and www.links.org ";
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
    for (int n = 1; text.size() + sentence.size() < size; ++n) text += n % 8 == 0 ? sentence + "\n" : sentence;
    velmor::bench::makeAppFolder(bigDir->path(), kDots, velmor::bench::DotShape::uniform, text);
  }
  const QString plainRoot = fixtureRoot(kDots);
  startOnce(velmorLaunch(bigDir->path(), false));  // the files into the page cache
  startOnce(velmorLaunch(plainRoot, false));
  std::vector<double> with, without;
  for (auto _ : state) {
    const Run big = startOnce(velmorLaunch(bigDir->path(), false));
    const Run plain = startOnce(velmorLaunch(plainRoot, false));
    if (!big.error.empty() || !plain.error.empty()) {
      state.SkipWithError((big.error.empty() ? plain.error : big.error).c_str());
      return;
    }
    with.push_back(big.paintedMs);
    without.push_back(plain.paintedMs);
    state.SetIterationTime(big.paintedMs / 1000.0);
  }
  state.counters["ms_with_large_dot"] = median(with);
  state.counters["ms_without"] = median(without);
  state.counters["with_per_without"] = median(with) / median(without);
}
BENCHMARK(BM_DisplayStartWithALargeDotOnTop)
    ->ArgName("mib")
    ->Arg(16)
    ->Arg(20)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// tomboy-ng, a separate note program, is the yardstick for start-up. Its
// folder under a temporary root: a HOME with the config it reads
// (home/.config/tomboy-ng/tomboy-ng.cfg) and a notes folder of `count` notes
// in its .note format, with the bench dots' texts and times. The config points
// at the notes, turns off the small status window it shows at start and the
// sync and snapshot timers, and opens the search window, its list of all
// notes, at start.
QString otherFixtureRoot(int count) {
  static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
  auto& dir = dirs[count];
  if (dir) return dir->path();
  dir = std::make_unique<QTemporaryDir>();
  const QString home = dir->path() + "/home";
  const QString notes = home + "/.local/share/tomboy-ng/";
  QDir().mkpath(notes);
  QDir().mkpath(home + "/.config/tomboy-ng");
  std::ofstream config((home + "/.config/tomboy-ng/tomboy-ng.cfg").toStdString());
  config << "[BasicSettings]\nNotesPath=" << notes.toStdString()
         << "\nShowSplash=false\nShowSearchAtStart=true\nAutostart=false\nShowNotifications=false\n"
            "\n[SyncSettings]\nAutosync=false\nAutosyncGit=false\nFileSyncEnabled=false\nGitSyncEnabled=false\n"
            "\n[Snapshot]\nAutoSnapEnabled=0\n";
  for (int i = 0; i < count; ++i) {
    const std::string text = QString::fromStdString(velmor::bench::dotText(i)).toHtmlEscaped().toStdString();
    const std::string stamp = QDateTime::fromMSecsSinceEpoch(velmor::bench::dotMicros(i, count) / 1000, Qt::UTC)
                                  .toString("yyyy-MM-ddTHH:mm:ss.zzz0000+00:00")
                                  .toStdString();
    std::ofstream note((notes + QString::asprintf("00000000-0000-4000-8000-%012d.note", i)).toStdString());
    note << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<note version=\"0.3\" xmlns:link=\"http://beatniksoftware.com/tomboy/link\" "
            "xmlns:size=\"http://beatniksoftware.com/tomboy/size\" xmlns=\"http://beatniksoftware.com/tomboy\">\n"
         << "  <title>" << text << "</title>\n"
         << "  <text xml:space=\"preserve\"><note-content version=\"0.1\">" << text << "</note-content></text>\n"
         << "  <last-change-date>" << stamp << "</last-change-date>\n"
         << "  <last-metadata-change-date>" << stamp << "</last-metadata-change-date>\n"
         << "  <create-date>" << stamp << "</create-date>\n"
         << "  <cursor-position>1</cursor-position>\n  <selection-bound-position>1</selection-bound-position>\n"
            "  <width>450</width>\n  <height>360</height>\n  <x>0</x>\n  <y>0</y>\n"
            "  <open-on-startup>False</open-on-startup>\n</note>\n";
  }
  return dir->path();
}

std::string windowName(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
  std::string name;
  if (reply) {
    name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    free(reply);
  }
  return name;
}

// tomboy-ng on its folder (see otherFixtureRoot), with a fresh runtime and
// temporary folder per start (its single-instance pipe lives in the
// temporary folder). The window timed is its search window, titled
// "tomboy-ng Search": with the config above it is the one full window it maps
// at start, after its notes are loaded, and shows the list of all notes with
// the count in its status bar (the comparable of velmor's home list; checked
// on the display with screenshots, the program stopped at the timed frame:
// the frame has the toolbar, the notebooks pane, the list's first rows with
// their dates and "10000 notes"; the list's Name column is still narrow there
// and widens in a later frame). Before it, it maps and unmaps a small blank
// window, which is not counted.
Launch otherLaunch(const QString& root, const std::string& program) {
  Launch launch;
  launch.program = program;
  const QString start = root + "/start-" + QString::number(nextStart());
  const std::string home = (root + "/home").toStdString();
  launch.env = {{"QT_QPA_PLATFORM", "xcb"},
                {"HOME", home},
                {"XDG_CONFIG_HOME", home + "/.config"},
                {"XDG_DATA_HOME", home + "/.local/share"},
                {"XDG_RUNTIME_DIR", privateFolder(start + "/run")},
                {"TMPDIR", privateFolder(start + "/tmp")}};
  launch.isMainWindow = [](xcb_connection_t* c, xcb_window_t window, std::size_t) {
    return windowName(c, window) == "tomboy-ng Search";
  };
  return launch;
}

// The full path of `name` on PATH, or empty.
std::string findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (std::size_t begin = 0; begin <= dirs.size();) {
    std::size_t end = dirs.find(':', begin);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = (end > begin ? dirs.substr(begin, end - begin) : ".") + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    begin = end + 1;
  }
  return {};
}

// velmor's start-up against tomboy-ng's, in the same run: the two are started
// in turn, one round each per iteration, from exec to the first painted frame
// of the main window. The iteration time is velmor's; the counters are both
// means and their ratio (target: velmor / tomboy-ng at most 0.4).
void BM_DisplayStartVersusTomboyNg(benchmark::State& state) {
  const std::string other = findOnPath("tomboy-ng");
  if (other.empty()) {
    state.SkipWithError("tomboy-ng is not installed; apt-get install tomboy-ng to compare");
    return;
  }
  if (display().name().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  const int dots = static_cast<int>(state.range(0));
  const QString root = fixtureRoot(dots);
  const QString otherRoot = otherFixtureRoot(dots);
  double velmorMs = 0;
  double otherMs = 0;
  int rounds = 0;
  for (auto _ : state) {
    const Run velmorRun = startOnce(velmorLaunch(root, false));
    if (!velmorRun.error.empty()) {
      state.SkipWithError(velmorRun.error.c_str());
      return;
    }
    const Run otherRun = startOnce(otherLaunch(otherRoot, other));
    if (!otherRun.error.empty()) {
      state.SkipWithError(otherRun.error.c_str());
      return;
    }
    state.SetIterationTime(velmorRun.paintedMs / 1000.0);
    velmorMs += velmorRun.paintedMs;
    otherMs += otherRun.paintedMs;
    ++rounds;
  }
  if (rounds > 0 && otherMs > 0) {
    state.counters["velmor_ms"] = velmorMs / rounds;
    state.counters["other_ms"] = otherMs / rounds;
    state.counters["ratio"] = velmorMs / otherMs;
  }
}
BENCHMARK(BM_DisplayStartVersusTomboyNg)
    ->ArgNames({"dots"})
    ->Arg(10'000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
