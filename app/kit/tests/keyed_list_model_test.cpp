// The keyed list model: a new list arrives as removals, moves, insertions
// and changed rows that a view can follow, and the rows that stay keep their
// identity (persistent indexes, a view's items).
#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kit/keyed_list_model.h"

namespace velmor::app {
namespace {

// One list entry. Rows are matched by key, and the defaulted == compares key and value, both for
// the change check given to applyRows and when the tests compare whole lists.
struct Row {
  std::string key;
  int value = 0;
  friend bool operator==(const Row&, const Row&) = default;
};

// A concrete KeyedListModel over rows_, with key and value as roles so that the shadow and the
// tester read rows back through the model interface.
class RowsModel : public KeyedListModel {
 public:
  enum Role { KeyRole = Qt::UserRole + 1, ValueRole };

  // Announces the change from rows_ to next through applyRows. The key is each row's identity, and
  // whole-row equality decides which kept rows count as changed (the ~ entries).
  void set(std::vector<Row> next) {
    applyRows(
        rows_, std::move(next), [](const Row& r) { return std::string_view(r.key); }, std::equal_to<>());
  }
  // Takes next whole through renewRows; the tests use it as the plain counterpart of set.
  void renew(std::vector<Row> next) { renewRows(rows_, std::move(next)); }

  QVariant data(const QModelIndex& index, int role) const override {
    // A row past the end gives an empty QVariant instead of a read past rows_.
    if (!index.isValid() || index.row() >= count()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == KeyRole) return QString::fromStdString(row.key);
    if (role == ValueRole) return row.value;
    return {};
  }
  QHash<int, QByteArray> roleNames() const override { return {{KeyRole, "key"}, {ValueRole, "value"}}; }

  const std::vector<Row>& rows() const { return rows_; }

 private:
  std::vector<Row> rows_;
};

// Reads a row back through the model's roles, so comparisons check what a view would see rather
// than rows_.
Row rowAt(const QAbstractItemModel& model, int row) {
  const QModelIndex index = model.index(row, 0);
  return {model.data(index, RowsModel::KeyRole).toString().toStdString(),
          model.data(index, RowsModel::ValueRole).toInt()};
}

// A view's own copy of the rows, kept only from what the model announces.
struct Shadow {
  // Copies the current rows first, then follows only signals, appending each to log in a short
  // form: +first:last, -first:last, >source:landing row, ~first:last, layout, reset.
  explicit Shadow(QAbstractItemModel& model) : model(model) {
    for (int r = 0; r < model.rowCount(); ++r) rows.push_back(rowAt(model, r));
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context, [this](const QModelIndex&, int a, int b) {
      // Rows are inserted from the first upward, so each one lands at its final index and reads
      // the model's row there.
      for (int r = a; r <= b; ++r) rows.insert(rows.begin() + r, rowAt(this->model, r));
      log.push_back("+" + std::to_string(a) + ":" + std::to_string(b));
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context, [this](const QModelIndex&, int a, int b) {
      rows.erase(rows.begin() + a, rows.begin() + b + 1);
      log.push_back("-" + std::to_string(a) + ":" + std::to_string(b));
    });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, &context,
                     [this](const QModelIndex&, int a, int b, const QModelIndex&, int to) {
                       std::vector<Row> block(rows.begin() + a, rows.begin() + b + 1);
                       rows.erase(rows.begin() + a, rows.begin() + b + 1);
                       // Qt gives the destination as a row of the list before the move, so past
                       // the block it shrinks by the block's size. Moving row 0 to destination 4
                       // lands it at 3, logged as >0:3.
                       const int at = to > b ? to - (b - a + 1) : to;
                       rows.insert(rows.begin() + at, block.begin(), block.end());
                       log.push_back(">" + std::to_string(a) + ":" + std::to_string(at));
                     });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                     [this](const QModelIndex& from, const QModelIndex& to) {
                       for (int r = from.row(); r <= to.row(); ++r)
                         rows[static_cast<std::size_t>(r)] = rowAt(this->model, r);
                       log.push_back("~" + std::to_string(from.row()) + ":" + std::to_string(to.row()));
                     });
    // Without persistent indexes a view can only read every row again.
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, &context, [this] {
      // A layout change keeps the row count, so every row is overwritten in place.
      for (int r = 0; r < this->model.rowCount(); ++r) rows[static_cast<std::size_t>(r)] = rowAt(this->model, r);
      log.push_back("layout");
    });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &context, [this] { log.push_back("reset"); });
    // Before each insertion the shadow must already match the model's count, which shows the
    // earlier signals were followed correctly.
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, &context,
                     [this] { EXPECT_EQ(static_cast<int>(rows.size()), this->model.rowCount()); });
  }

  QAbstractItemModel& model;
  // Connection context: the handlers' connections end when the Shadow is destroyed.
  QObject context;
  std::vector<Row> rows;
  std::vector<std::string> log;
};

// "a b* c" -> rows a, b, c; a star gives the row the value 1.
std::vector<Row> rowsOf(const std::string& spec) {
  std::vector<Row> out;
  std::istringstream words(spec);
  for (std::string word; words >> word;) {
    // A trailing star is stripped from the key and sets value 1; word is never empty here, because
    // >> only succeeds on a non-empty word.
    const bool star = word.back() == '*';
    out.push_back({star ? word.substr(0, word.size() - 1) : word, star ? 1 : 0});
  }
  return out;
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

// Each case sets from, then to, and compares the shadow's log with the expected steps; the
// two-gone case, for instance, removes row 3 before row 1 and then inserts x at 2.
TEST(KeyedListModel, AnnouncesEachChangeAsTheFewestRowSteps) {
  std::string many;
  std::string manyReversed;
  // Forty keys in reverse order: the expected log is a single layout change rather than moves.
  for (int i = 0; i < 40; ++i) many += " k" + std::to_string(i);
  for (int i = 39; i >= 0; --i) manyReversed += " k" + std::to_string(i);
  const struct {
    const char* what;
    std::string from, to, log;
  } cases[] = {
      {"nothing changed", "a b c d e", "a b c d e", ""},
      {"a new row on top", "a b c d e", "n a b c d e", "+0:0"},
      {"a row from deep down to the top", "a b c d e", "d a b c e", ">3:0"},
      {"the top row down", "a b c d e", "b c d a e", ">0:3"},
      {"content in place", "a b c d e", "a b* c d e*", "~1:1 ~4:4"},
      {"moved and changed", "a b c d e", "d* a b c e", ">3:0 ~0:0"},
      {"two gone, one new", "a b c d e", "a c x e", "-3:3 -1:1 +2:2"},
      {"two swapped", "a b c d e", "a d c b e", ">2:3 >1:3"},
      {"everything new", "a b c", "x y", "-0:2 +0:1"},
      {"a duplicate added", "a b c", "a b c a", "+3:3"},
      {"a duplicate gone", "a b a c", "b a c", "-0:0"},
      {"from empty", "", "a b", "+0:1"},
      {"to empty", "a b", "", "-0:1"},
      {"too many moves for one by one", many, manyReversed, "layout"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RowsModel model;
    model.set(rowsOf(c.from));
    // The shadow is made after the first set, so its log holds only the steps of the second.
    Shadow shadow(model);
    model.set(rowsOf(c.to));
    EXPECT_EQ(join(shadow.log), c.log);
    EXPECT_EQ(model.rows(), rowsOf(c.to));
    EXPECT_EQ(shadow.rows, rowsOf(c.to));
  }
}

// A long list taken whole leaves its rows room: the rows that then come in
// one at a time (a user's new dots on top) move none of the others, and the
// view sees each as one insertion.
TEST(KeyedListModel, RowsComingInOneAtATimeAfterALongListMoveNoOther) {
  std::vector<Row> list;
  for (int i = 0; i < 20000; ++i) list.push_back({"k" + std::to_string(i), i});
  // Both ways of taking a long list are checked: renewRows at once, and set growing from one row
  // to all 20000.
  for (const bool renewed : {true, false}) {
    SCOPED_TRACE(renewed ? "renewed" : "taken as steps");
    RowsModel model;
    if (renewed) {
      model.renew(list);
    } else {
      model.set({list.front()});
      model.set(list);
    }
    // The address of the row block must stay the same after 100 insertions on top, so no
    // reallocation may move the rows.
    const Row* block = model.rows().data();
    Shadow shadow(model);
    std::vector<Row> next = list;
    for (int i = 0; i < 100; ++i) {
      // Each step puts one new key on top; the log must end with 100 entries, one per set.
      next.insert(next.begin(), Row{"new" + std::to_string(i), -i});
      model.set(next);
    }
    EXPECT_EQ(model.rows(), next);
    EXPECT_EQ(shadow.rows, next);
    EXPECT_EQ(shadow.log.size(), 100u);
    EXPECT_EQ(model.rows().data(), block);
  }
}

// Random changes, each applied to a keyed model and, as a reset, to a
// second model: both show the same rows, the model stays consistent for
// Qt's model tester, a view that follows the signals ends with the same
// rows, and exactly the rows whose key stayed keep their persistent index.
TEST(KeyedListModel, RandomChangesEndAsAResetWouldWithTheRowsThatStayKept) {
  // A fixed seed, so a failing step repeats on every run.
  std::mt19937 random(20240611);
  // chance(p) is true about p times in 100, and below(n) gives an index in [0, n). n must not be
  // 0, which each loop's guard ensures.
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  int fresh = 0;

  RowsModel keyed, reset;
  QAbstractItemModelTester tester(&keyed, QAbstractItemModelTester::FailureReportingMode::Fatal);
  Shadow shadow(keyed);
  std::vector<Row> list;
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE(step);
    std::vector<Row> next = list;
    if (chance(5)) next.clear();
    for (int n = chance(30) ? static_cast<int>(below(4)) : 0; n > 0 && !next.empty(); --n) {
      next.erase(next.begin() + static_cast<std::ptrdiff_t>(below(next.size())));
    }
    // Inserts rows with a 40 percent chance: one to three, or one to thirty one time in ten.
    for (int n = chance(40) ? 1 + static_cast<int>(below(chance(10) ? 30 : 3)) : 0; n > 0; --n) {
      // Now and then a key that is already there.
      const std::string key =
          !next.empty() && chance(10) ? next[below(next.size())].key : "k" + std::to_string(fresh++);
      next.insert(next.begin() + static_cast<std::ptrdiff_t>(below(next.size() + 1)), Row{key, 0});
    }
    for (int n = chance(40) ? 1 + static_cast<int>(below(3)) : 0; n > 0 && next.size() > 1; --n) {
      const std::size_t from = below(next.size());
      Row moved = next[from];
      next.erase(next.begin() + static_cast<std::ptrdiff_t>(from));
      next.insert(next.begin() + static_cast<std::ptrdiff_t>(below(next.size() + 1)), moved);
    }
    if (chance(5)) std::shuffle(next.begin(), next.end(), random);
    for (int n = chance(40) ? 1 + static_cast<int>(below(3)) : 0; n > 0 && !next.empty(); --n) {
      ++next[below(next.size())].value;
    }
    if (next.size() > 120) next.resize(60);

    // Persistent indexes to every row before the change, with heldRows keeping the rows they
    // pointed at.
    std::vector<QPersistentModelIndex> held;
    for (int r = 0; r < keyed.count(); ++r) held.emplace_back(keyed.index(r));
    const std::vector<Row> heldRows = list;
    std::map<std::string, int> before, after;
    for (const Row& row : list) ++before[row.key];
    for (const Row& row : next) ++after[row.key];
    int staying = 0;
    // A key present n times before and m times after keeps min(n, m) rows; a key twice before and
    // once after should leave exactly one of its indexes valid.
    for (const auto& [key, n] : before) staying += std::min(n, after[key]);
    const std::size_t logged = shadow.log.size();

    keyed.set(next);
    reset.renew(next);
    list = next;

    ASSERT_EQ(keyed.count(), reset.count());
    for (int r = 0; r < reset.count(); ++r) ASSERT_EQ(rowAt(keyed, r), rowAt(reset, r)) << "row " << r;
    ASSERT_EQ(shadow.rows, next);
    for (std::size_t k = logged; k < shadow.log.size(); ++k) ASSERT_NE(shadow.log[k], "reset");
    int kept = 0;
    for (std::size_t i = 0; i < held.size(); ++i) {
      if (!held[i].isValid()) continue;
      ++kept;
      ASSERT_LT(held[i].row(), static_cast<int>(next.size()));
      // A surviving index must now point at a row with the same key.
      EXPECT_EQ(next[static_cast<std::size_t>(held[i].row())].key, heldRows[i].key);
    }
    EXPECT_EQ(kept, staying);
  }
  // The changes reached every kind of step.
  for (const char* kind : {"+", "-", ">", "~", "layout"}) {
    // rfind at position 0 tests whether the entry starts with the kind.
    EXPECT_TRUE(std::any_of(shadow.log.begin(), shadow.log.end(), [&](const std::string& entry) {
      return entry.rfind(kind, 0) == 0;
    })) << kind;
  }
}

}  // namespace
}  // namespace velmor::app
