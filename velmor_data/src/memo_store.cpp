/*
 * Manages the memo store's lifetime and adapts its SQL to the table's columns. Each worker takes a
 * Hold, counted under holds_.mutex. stop() marks the store closing, which makes hold() throw, and
 * sets the flag that stops connections opened through StoppingFactory. The destructor waits for
 * the last Hold to go before it touches db_. fit and the supports checks read columns_, so rows
 * and filters name only columns the table has.
 */
#include "velmor_data/memo_store.h"

#include "memo_store_internal.h"
#include "sql_forms.h"

namespace velmor {

namespace {

std::string orNull(const std::optional<std::int64_t>& v) { return v ? std::to_string(*v) : "null"; }

}  // namespace

const char* openStatusName(OpenStatus s) {
  switch (s) {
    case OpenStatus::fresh:
      return "fresh";
    case OpenStatus::ok:
      return "ok";
    case OpenStatus::migrated:
      return "migrated";
    case OpenStatus::legacyMode:
      return "legacyMode";
    case OpenStatus::recoveredFromCorruption:
      return "recoveredFromCorruption";
  }
  return "?";
}

std::string OpenReport::toString() const {
  std::string s = "OpenReport(";
  s += openStatusName(status);
  // Example: from v2 to v3 with 5 rows before and after gives "OpenReport(migrated, v2→v3, rows
  // 5→5)"; an unknown value prints null.
  s += ", v" + orNull(fromVersion) + "→v" + std::to_string(toVersion);
  s += ", rows " + orNull(rowsBefore) + "→" + std::to_string(rowsAfter);
  if (error) s += ", error: " + *error;
  s += ")";
  return s;
}

DataUnavailable::DataUnavailable(std::string path, std::string cause)
    : std::runtime_error("DataUnavailable(" + path + ": " + cause + ")"),
      path_(std::move(path)),
      cause_(std::move(cause)) {}

namespace {

// The connections of the store's own work (its connection, copies,
// validations): each stops once the store goes.
class StoppingFactory : public DatabaseFactory {
 public:
  StoppingFactory(DatabaseFactory& factory, const std::atomic<bool>& stop) : factory_(factory), stop_(stop) {}
  std::unique_ptr<Database> open(const std::string& path, OpenMode mode) override {
    auto db = factory_.open(path, mode);
    // Each connection is given a pointer to the shared flag, so setting the flag in stop() reaches
    // connections that are already open.
    db->stopWhen(&stop_);
    return db;
  }

 private:
  DatabaseFactory& factory_;
  const std::atomic<bool>& stop_;
};

}  // namespace

// The initialisers use paths_, not the moved-from paths. validator_ needs stoppingFactory_ to be
// built first, which depends on the order in which the members are declared.
MemoStore::MemoStore(DataPaths paths, DatabaseFactory& factory, FileOps& files, Clock clock)
    : paths_(std::move(paths)),
      factory_(factory),
      files_(files),
      clock_(std::move(clock)),
      stoppingFactory_(std::make_unique<StoppingFactory>(factory_, *stopping_)),
      snapshots_(paths_, files_, clock_),
      validator_(*stoppingFactory_, paths_.temp, files_, clock_) {}

MemoStore::~MemoStore() {
  // stop() is called first so that no new Hold is granted while the existing ones are awaited.
  stop();
  {
    std::unique_lock lock(holds_.mutex);
    holds_.released.wait(lock, [this] { return holds_.count == 0; });
  }
  // No other thread is inside any more. A clean exit leaves no log behind
  // (see checkpoint()).
  if (db_) {
    // The stop flag is set by now, so it is detached here to keep the final truncation from being
    // stopped.
    db_->stopWhen(nullptr);
    detail::truncateLog(*db_);
  }
}

void MemoStore::stop() {
  std::lock_guard lock(holds_.mutex);
  holds_.closing = true;
  *stopping_ = true;
}

MemoStore::Hold MemoStore::hold() {
  std::lock_guard lock(holds_.mutex);
  if (holds_.closing) throw StoreClosing();
  ++holds_.count;
  return Hold(this);
}

MemoStore::Hold& MemoStore::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    // This Hold's own count is released before it takes over the other one's.
    release();
    store_ = std::exchange(other.store_, nullptr);
  }
  return *this;
}

void MemoStore::Hold::release() {
  if (!store_) return;
  // store_ is cleared first, so a second release is a no-op.
  Holds& holds = std::exchange(store_, nullptr)->holds_;
  std::lock_guard lock(holds.mutex);
  if (--holds.count == 0) holds.released.notify_all();
}

bool MemoStore::supportsTrash() const { return columns_.count("deleteTime") > 0; }
bool MemoStore::supportsAnnotations() const { return columns_.count("parentId") > 0; }

// Without a deleteTime column nothing is ever trashed, so there is no filter.
std::string MemoStore::activeWhere() const { return supportsTrash() ? sql::kActive : std::string(); }

Row MemoStore::fit(const Row& row) const {
  Row out;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Cells for columns the table lacks are dropped, e.g. parentId on a table without that column.
    if (columns_.count(row.nameAt(i))) out.add(row.nameAt(i), row.at(i));
  }
  return out;
}

std::vector<Memo> MemoStore::selectMemos(const std::string& where, const std::vector<Value>& params,
                                         std::size_t expected) {
  return detail::selectMemos(*db_, where, params, expected);
}

std::vector<Memo> detail::selectMemos(Database& db, const std::string& where, const std::vector<Value>& params,
                                      std::size_t expected) {
  std::vector<Memo> memos;
  memos.reserve(expected);
  // Rows are moved into the rvalue fromRow, so their texts are not copied.
  RowCursor cursor(db, sql::select({}, where), params);
  while (cursor.next()) memos.push_back(Memo::fromRow(std::move(cursor.row())));
  return memos;
}

void MemoStore::insertRow(const Row& row) {
  // The row is fitted first, so an older table is never asked for columns it lacks.
  const auto st = sql::insert(fit(row));
  db_->execute(st.text, st.params);
}

}  // namespace velmor
