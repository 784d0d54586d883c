/*
 * Checks how a memo is read from a database row, written back as a row and as JSON, compared,
 * hashed, copied and described, and how its stored time texts turn into times. Rows are built from
 * name/value pairs, so each test controls exactly which columns exist and what type each cell
 * holds. Most tests start from one fully filled memo. The memo constructor takes id, content,
 * create, update and stick times, the pinned flag, upload, then delete time, source and parent id.
 * The last test checks the layout and version digit of the two kinds of generated ids.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/uuid.h"
#include "memo_json.h"
#include "velmor_data/memo.h"
#include "velmor_data/sqlite_db.h"

namespace velmor {
namespace {

// Wraps the pairs as a row in their given order, so a test can leave a column out or give it a
// value of any type.
Row rowOf(std::vector<std::pair<std::string, Value>> cells) { return Row(std::move(cells)); }

// Every field is set except delete time and parent id, so both null and filled columns are
// covered; the create time has a non-zero fraction.
Memo full() {
  return Memo("id-1", "hello", "2024-03-05T07:08:09.012345", "2024-03-06T07:08:09.000000", "2024-03-07T07:08:09.000000",
              true, 7, std::nullopt, "app", std::nullopt);
}

// One input for the stick and upload columns, and the integer both columns must read as.
struct IntCase {
  const char* name;
  std::optional<Value> value;  // nullopt: key missing
  std::int64_t expected;
};

TEST(MemoFromRow, ReadsStickAndUploadAsIntegers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Reals are cut toward zero (1.9 gives 1, -1.9 gives -1), NaN gives 0 and out-of-range reals
  // stop at the int64 bounds. Text counts only when it is a whole decimal integer with an optional
  // sign and surrounding blanks. Any other text, including overflowing text, gives 0, as do blobs,
  // null and a missing column.
  const IntCase cases[] = {
      {"int 1", Value(std::int64_t{1}), 1},
      {"int 2", Value(std::int64_t{2}), 2},
      {"int -1", Value(std::int64_t{-1}), -1},
      {"real 1.0", Value(1.0), 1},
      {"real 1.9", Value(1.9), 1},
      {"real -1.9", Value(-1.9), -1},
      {"real 0.5", Value(0.5), 0},
      {"real NaN", Value(nan), 0},
      {"real huge", Value(1e300), std::numeric_limits<std::int64_t>::max()},
      {"real -inf", Value(-std::numeric_limits<double>::infinity()), std::numeric_limits<std::int64_t>::min()},
      {"text 1", Value(std::string("1")), 1},
      {"text +42", Value(std::string("+42")), 42},
      {"text -3", Value(std::string("-3")), -3},
      {"text blanks", Value(std::string(" 1 ")), 1},
      {"text yes", Value(std::string("yes")), 0},
      {"text 1.0", Value(std::string("1.0")), 0},
      {"text empty", Value(std::string()), 0},
      {"text overflow", Value(std::string("99999999999999999999")), 0},
      {"text +-1", Value(std::string("+-1")), 0},
      {"blob", Value(Blob{{'1'}}), 0},
      {"null", Value(), 0},
      {"missing", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds two rows, one per column, both with an id, so the stick and upload readings
    // are checked apart.
    std::vector<std::pair<std::string, Value>> stickCells{{"id", Value(std::string("x"))}};
    std::vector<std::pair<std::string, Value>> uploadCells = stickCells;
    if (c.value) {
      stickCells.emplace_back("stick", *c.value);
      uploadCells.emplace_back("upload", *c.value);
    }
    EXPECT_EQ(Memo::fromRow(rowOf(uploadCells)).upload(), c.expected);
    // Pinned exactly when the integer is 1.
    EXPECT_EQ(Memo::fromRow(rowOf(stickCells)).pinned(), c.expected == 1);
  }
}

TEST(MemoFromRow, TextFieldsFallBackAsDocumented) {
  // An empty row gives empty id and content, no optional texts, not pinned and upload 0.
  const Memo empty = Memo::fromRow(Row());
  EXPECT_EQ(empty.id(), "");
  EXPECT_EQ(empty.content(), "");
  EXPECT_EQ(empty.createTime(), std::nullopt);
  EXPECT_EQ(empty.updateTime(), std::nullopt);
  EXPECT_EQ(empty.stickTime(), std::nullopt);
  EXPECT_EQ(empty.deleteTime(), std::nullopt);
  EXPECT_EQ(empty.source(), std::nullopt);
  EXPECT_EQ(empty.parentId(), std::nullopt);
  EXPECT_FALSE(empty.pinned());
  EXPECT_EQ(empty.upload(), 0);

  // An explicit null reads the same as a missing column.
  const Memo nulls =
      Memo::fromRow(rowOf({{"id", Value()}, {"content", Value()}, {"createTime", Value()}, {"source", Value()}}));
  EXPECT_EQ(nulls.id(), "");
  EXPECT_EQ(nulls.content(), "");
  EXPECT_EQ(nulls.createTime(), std::nullopt);
  EXPECT_EQ(nulls.source(), std::nullopt);

  // Values of other types in text columns become their text.
  const Memo odd = Memo::fromRow(rowOf({{"id", Value(std::int64_t{5})},
                                        {"content", Value(std::string("c"))},
                                        {"createTime", Value(std::int64_t{1700000000})},
                                        {"parentId", Value(std::string(""))}}));
  EXPECT_EQ(odd.id(), "5");
  EXPECT_EQ(odd.createTime(), "1700000000");
  EXPECT_EQ(odd.parentId(), "");
  // An empty parent id is kept as present text, yet the memo still does not count as an
  // annotation.
  EXPECT_FALSE(odd.isAnnotation());
}

TEST(MemoFromRow, RoundTripsThroughToRow) {
  // Upload -5 and a mix of present and absent texts must survive the trip; upload is checked apart
  // because equality does not see it.
  const Memo m("id-2", "text", "a", std::nullopt, "c", false, -5, "d", "share", "root");
  const Memo back = Memo::fromRow(m.toRow());
  EXPECT_EQ(back, m);
  EXPECT_EQ(back.upload(), -5);
  EXPECT_EQ(Memo::fromRow(full().toRow()), full());
}

TEST(MemoFromRow, MovingOutOfARowGivesWhatACopyGives) {
  // The third row mixes types: stick as padded text reads as pinned, upload 2.9 reads as 2,
  // content is a blob and parentId is null.
  const std::vector<Row> rows = {
      full().toRow(),
      Row(),
      rowOf({{"id", Value(std::int64_t{5})},
             {"stick", Value(std::string(" 1 "))},
             {"upload", Value(2.9)},
             {"content", Value(Blob{{'h', 'i'}})},
             {"createTime", Value(std::string("2024-01-01T00:00:00.000000"))},
             {"parentId", Value()}}),
  };
  for (const Row& row : rows) {
    const Memo copied = Memo::fromRow(row);
    Row moved = row;
    // Reading from an rvalue row must give the same memo as reading a copy, upload included.
    const Memo taken = Memo::fromRow(std::move(moved));
    EXPECT_EQ(taken, copied);
    EXPECT_EQ(taken.upload(), copied.upload());
  }
}

TEST(MemoTest, ToRowAndToJsonKeepTheColumnOrder) {
  const Row row = full().toRow();
  // Columns follow the table layout, not the constructor's argument order; the JSON keys below
  // come in this same order.
  const std::vector<std::string> expected = {"id",    "createTime", "updateTime", "stickTime", "content",
                                             "stick", "upload",     "deleteTime", "source",    "parentId"};
  EXPECT_EQ(row.names(), expected);
  // The pinned flag is stored as the integer 1 or 0.
  EXPECT_EQ(*row.find("stick"), Value(std::int64_t{1}));
  EXPECT_EQ(*row.find("upload"), Value(std::int64_t{7}));
  EXPECT_TRUE(isNull(*row.find("deleteTime")));
  EXPECT_EQ(*row.find("content"), Value(std::string("hello")));

  EXPECT_EQ(memoToJson(full()).dump(),
            R"({"id":"id-1","createTime":"2024-03-05T07:08:09.012345",)"
            R"("updateTime":"2024-03-06T07:08:09.000000","stickTime":"2024-03-07T07:08:09.000000",)"
            R"("content":"hello","stick":1,"upload":7,"deleteTime":null,"source":"app","parentId":null})");
  EXPECT_EQ(memoToJson(full().copyWith(false))["stick"], 0);
}

// Stored text is not always UTF-8 (a restored backup may hold any bytes):
// its JSON form is still written, each bad sequence as U+FFFD.
TEST(MemoTest, JsonFormOfTextThatIsNotUtf8) {
  // The source literal is split in two so its hex escape ends before the letters that follow;
  // joined, those letters would be read as more hex digits.
  const Memo m("id-\xff", "caf\xe9 ok \xed\xa0\x80", "2024-03-05T07:08:09.012345", std::nullopt, std::nullopt, false, 0,
               "\xc3",
               "\x80"
               "app",
               std::nullopt);
  std::string text;
  // The dump must not throw on invalid text; the expected output is compared byte for byte.
  ASSERT_NO_THROW(text = memoToJson(m).dump());
  EXPECT_EQ(
      text,
      "{\"id\":\"id-\xef\xbf\xbd\",\"createTime\":\"2024-03-05T07:08:09.012345\","
      "\"updateTime\":null,\"stickTime\":null,\"content\":\"caf\xef\xbf\xbd ok \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\","
      "\"stick\":0,\"upload\":0,\"deleteTime\":\"\xef\xbf\xbd\",\"source\":\"\xef\xbf\xbd"
      "app\",\"parentId\":null}");
  // Valid text is given as it is.
  EXPECT_EQ(memoToJson(full())["content"], "hello");
}

TEST(MemoTest, EqualityAndHashIgnoreUploadOnly) {
  const Memo a = full();
  // Same fields as full() except upload 99.
  const Memo b("id-1", "hello", "2024-03-05T07:08:09.012345", "2024-03-06T07:08:09.000000",
               "2024-03-07T07:08:09.000000", true, 99, std::nullopt, "app", std::nullopt);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_EQ(std::hash<Memo>{}(a), std::hash<Memo>{}(b));

  // Each of the nine other fields, changed alone, makes a different memo;
  // null and the empty text are different values.
  const std::vector<Memo> changed = {
      Memo("id-2", "hello", a.createTime(), a.updateTime(), a.stickTime(), true, 7, std::nullopt, "app", std::nullopt),
      Memo("id-1", "hellO", a.createTime(), a.updateTime(), a.stickTime(), true, 7, std::nullopt, "app", std::nullopt),
      Memo("id-1", "hello", std::nullopt, a.updateTime(), a.stickTime(), true, 7, std::nullopt, "app", std::nullopt),
      Memo("id-1", "hello", a.createTime(), "x", a.stickTime(), true, 7, std::nullopt, "app", std::nullopt),
      Memo("id-1", "hello", a.createTime(), a.updateTime(), "", true, 7, std::nullopt, "app", std::nullopt),
      Memo("id-1", "hello", a.createTime(), a.updateTime(), a.stickTime(), false, 7, std::nullopt, "app", std::nullopt),
      Memo("id-1", "hello", a.createTime(), a.updateTime(), a.stickTime(), true, 7, "", "app", std::nullopt),
      Memo("id-1", "hello", a.createTime(), a.updateTime(), a.stickTime(), true, 7, std::nullopt, std::nullopt,
           std::nullopt),
      Memo("id-1", "hello", a.createTime(), a.updateTime(), a.stickTime(), true, 7, std::nullopt, "app", "p"),
  };
  std::unordered_set<Memo> set{a};
  for (std::size_t i = 0; i < changed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(changed[i] == a);
    EXPECT_NE(changed[i].hash(), a.hash());
    set.insert(changed[i]);
  }
  // Inserting b, equal to a, must not grow the set: one entry for a plus one per changed memo.
  set.insert(b);
  EXPECT_EQ(set.size(), changed.size() + 1);
}

TEST(MemoTest, ToStringCountsUtf16Units) {
  // The text gives the id, the content length, the create time or null, then pinned and deleted
  // when they hold; an unpinned memo without a delete time shows neither flag.
  EXPECT_EQ(Memo("a", "x\xF0\x9F\x98\x80\xC3\xA9", std::nullopt, std::nullopt, std::nullopt, false, 0, std::nullopt,
                 std::nullopt, std::nullopt)
                .toString(),
            "Memo(a, 4 chars, null)");
  EXPECT_EQ(
      Memo("b", "", "2024-01-01T10:00:00.000000", std::nullopt, std::nullopt, true, 0, "t", std::nullopt, std::nullopt)
          .toString(),
      "Memo(b, 0 chars, 2024-01-01T10:00:00.000000, pinned, deleted)");
  EXPECT_EQ(full().copyWith(false).toString(), "Memo(id-1, 5 chars, 2024-03-05T07:08:09.012345)");
}

TEST(MemoTest, DerivedTimes) {
  auto withTimes = [](OptText create, OptText update) {
    return Memo("m", "c", std::move(create), std::move(update), std::nullopt, false, 0, std::nullopt, std::nullopt,
                std::nullopt);
  };
  const auto create = Stamp::parse("2024-03-05T07:08:09.012345");
  const auto update = Stamp::parse("2024-03-06T07:08:09.000000");
  ASSERT_TRUE(create && update);

  const Memo both = withTimes("2024-03-05T07:08:09.012345", "2024-03-06T07:08:09.000000");
  // sortTime takes the create time when that time parses.
  EXPECT_EQ(both.sortTime(), *create);
  EXPECT_EQ(both.createdAt(), create);
  EXPECT_EQ(both.updatedAt(), update);

  const Memo noCreate = withTimes(std::nullopt, "2024-03-06T07:08:09.000000");
  // Without a create time, sortTime falls back to the update time.
  EXPECT_EQ(noCreate.sortTime(), *update);
  EXPECT_EQ(noCreate.createdAt(), std::nullopt);

  const Memo badUpdate = withTimes("2024-03-05T07:08:09.012345", "soon");
  // An update time that does not parse reads as the create time.
  EXPECT_EQ(badUpdate.updatedAt(), create);
  EXPECT_EQ(badUpdate.sortTime(), *create);

  const Memo neither = withTimes("garbage", "2024-13-01");
  // When neither time parses, sortTime is local time 0 and updatedAt is empty.
  EXPECT_EQ(neither.sortTime(), DateTime::local(0));
  EXPECT_EQ(neither.updatedAt(), std::nullopt);

  // A number beyond the date range is no time, not a crash.
  const Memo huge = withTimes("99999999999999999999", std::nullopt);
  EXPECT_EQ(huge.sortTime(), DateTime::local(0));

  const Memo pinned("p", "c", std::nullopt, std::nullopt, "1700000000", true, 0, "2024-03-05T07:08:09.012345",
                    std::nullopt, std::nullopt);
  // pinnedAt and deletedAt parse the stick and delete texts with the same parser.
  EXPECT_EQ(pinned.pinnedAt(), Stamp::parse("1700000000"));
  EXPECT_EQ(pinned.deletedAt(), create);
}

TEST(MemoTest, IsDeletedNeedsAText) {
  auto withDelete = [](OptText t) {
    return Memo("m", "c", std::nullopt, std::nullopt, std::nullopt, false, 0, std::move(t), std::nullopt, std::nullopt);
  };
  // Null and empty text mean not deleted; any other text counts, even one that is no time.
  EXPECT_FALSE(withDelete(std::nullopt).isDeleted());
  EXPECT_FALSE(withDelete("").isDeleted());
  EXPECT_TRUE(withDelete("2024-03-05T07:08:09.012345").isDeleted());
  EXPECT_TRUE(withDelete("not a time").isDeleted());
}

TEST(MemoTest, CopyWithReplacesPinnedAndContentOnly) {
  const Memo m = full();
  // copyWith(false) changes only the pinned flag; stick time and upload stay as they were.
  const Memo unpinned = m.copyWith(false);
  EXPECT_FALSE(unpinned.pinned());
  EXPECT_EQ(unpinned.content(), "hello");
  EXPECT_EQ(unpinned.upload(), 7);
  EXPECT_EQ(unpinned.stickTime(), m.stickTime());

  // Given a content, copyWith replaces that too and keeps every other field.
  const Memo edited = m.copyWith(true, std::string("new"));
  EXPECT_EQ(edited.content(), "new");
  EXPECT_TRUE(edited.pinned());
  EXPECT_EQ(edited.id(), m.id());
  EXPECT_EQ(edited.createTime(), m.createTime());
  EXPECT_EQ(edited.updateTime(), m.updateTime());
  EXPECT_EQ(edited.source(), m.source());
  EXPECT_EQ(edited.upload(), m.upload());
}

// The optional texts are kept packed, an update time equal to the creation
// time once for both: any mix of present, empty, absent and equal ones must
// read back each in its own place.
TEST(MemoTest, EveryMixOfOptionalTextsReadsBackInPlace) {
  enum Texts { kDistinct, kEmpty, kUpdatedAtCreation };
  // Bit i of present decides whether optional text i is set. The 64 masks cover every mix of the
  // six texts, each in three forms: long distinct texts, empty texts, and an update time equal to
  // the create time.
  for (unsigned present = 0; present < 64; ++present) {
    for (const Texts texts : {kDistinct, kEmpty, kUpdatedAtCreation}) {
      OptText in[6];
      for (unsigned i = 0; i < 6; ++i) {
        if (present & (1u << i)) in[i] = texts == kEmpty ? std::string() : "text " + std::to_string(i) + std::string(30, 'x');
      }
      // Create and update can be made equal only when both are present.
      if (texts == kUpdatedAtCreation && in[0] && in[1]) in[1] = in[0];
      const Memo m("id", "body", in[0], in[1], in[2], true, 3, in[3], in[4], in[5]);
      const OptText out[6] = {m.createTime(), m.updateTime(), m.stickTime(), m.deleteTime(), m.source(), m.parentId()};
      for (unsigned i = 0; i < 6; ++i) EXPECT_EQ(out[i], in[i]) << "mix " << present << ", text " << i;
      EXPECT_EQ(m.id(), "id");
      EXPECT_EQ(m.content(), "body");
      EXPECT_TRUE(m.pinned());
      EXPECT_EQ(m.upload(), 3);
      // copyWith must carry each mix over unchanged.
      EXPECT_EQ(m.copyWith(false), Memo("id", "body", in[0], in[1], in[2], false, 3, in[3], in[4], in[5]));
    }
  }
}

TEST(MemoTest, CopiesOutliveTheOriginalAndMovedFromReadsEmpty) {
  std::vector<Memo> copies;
  {
    Memo original = full();
    copies.push_back(original);
    copies.push_back(copies.front());
    // Self-assignment must leave the memo intact.
    copies[1] = copies[1];  // assigned to itself
    Memo moved = std::move(original);
    // A moved-from memo equals the default memo: empty id and no create time.
    EXPECT_EQ(original, Memo());
    EXPECT_EQ(original.id(), "");
    EXPECT_FALSE(original.createTime());
    copies.push_back(std::move(moved));
    // Assigning over a default memo and then from another element must still leave a full copy.
    copies.front() = Memo();
    copies.front() = copies.back();
  }
  // After original and moved are gone, all three copies must still read the full memo's texts.
  for (const Memo& m : copies) {
    EXPECT_EQ(m, full());
    EXPECT_EQ(m.createTime(), "2024-03-05T07:08:09.012345");
    EXPECT_EQ(m.source(), "app");
  }
}

TEST(UuidTest, TimeAndRandomIdsCarryTheirVersion) {
  std::set<std::string> seen;
  // 200 rounds of one id of each kind must give 400 distinct ids.
  for (int i = 0; i < 200; ++i) {
    for (const std::string& id : {newTimeUuid(), newRandomUuid()}) {
      ASSERT_EQ(id.size(), 36u);
      // Dashes split the 36 characters into groups of 8, 4, 4, 4 and 12 hex digits.
      for (std::size_t p : {8u, 13u, 18u, 23u}) ASSERT_EQ(id[p], '-') << id;
      for (char c : id) ASSERT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << id;
      ASSERT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;  // RFC 4122 variant
      seen.insert(id);
    }
  }
  EXPECT_EQ(seen.size(), 400u);
  // Position 14 holds the version digit: 1 for time-based ids, 4 for random ones.
  EXPECT_EQ(newTimeUuid()[14], '1');
  EXPECT_EQ(newRandomUuid()[14], '4');
}

}  // namespace
}  // namespace velmor
