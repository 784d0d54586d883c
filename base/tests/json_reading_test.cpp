#include "base/json_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor {
namespace {

using nlohmann::json;

// `levels` lists inside one another around `inner`.
std::string nestedLists(std::size_t levels, const std::string& inner = "") {
  return std::string(levels, '[') + inner + std::string(levels, ']');
}

// `levels` objects inside one another, each the member "a" of the next.
std::string nestedObjects(std::size_t levels) {
  std::string text;
  for (std::size_t i = 0; i < levels; ++i) text += R"({"a":)";
  text += "1";
  text.append(levels, '}');
  return text;
}

// A list of `items` lists of one number.
std::string wideList(std::size_t items) {
  std::string text = "[";
  for (std::size_t i = 0; i < items; ++i) text += i == 0 ? "[1]" : ",[1]";
  return text + "]";
}

TEST(ParseJson, RefusesNestingBeyondTheBound) {
  const struct Case {
    const char* name;
    std::string text;
    bool read;
  } cases[] = {
      {"lists to the bound", nestedLists(kMaxJsonDepth), true},
      {"lists one beyond", nestedLists(kMaxJsonDepth + 1), false},
      {"objects to the bound", nestedObjects(kMaxJsonDepth), true},
      {"objects one beyond", nestedObjects(kMaxJsonDepth + 1), false},
      {"100,000 lists deep (200 KB)", nestedLists(100'000), false},
      {"deep in a member of an object", R"({"ok":true,"x":)" + nestedLists(100'000) + "}", false},
      {"deep after a sound value", "[1," + nestedLists(kMaxJsonDepth) + "]", false},
      {"wide and shallow", wideList(10'000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const json value = parseJson(c.text);
    EXPECT_EQ(!value.is_discarded(), c.read);
    if (c.read) {
      EXPECT_EQ(value, json::parse(c.text));
    }
  }
  // A sound value nested deep enough to copy, compare and write safely.
  const json deepest = parseJson(R"({"x":)" + nestedLists(kMaxJsonDepth - 1) + "}");
  const json copy = deepest;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(copy.dump(), R"({"x":)" + nestedLists(kMaxJsonDepth - 1) + "}");
}

TEST(ParseJson, ReadsWhatTheLibraryReadsAndRefusesTheRest) {
  for (const char* text : {R"({"guide": false, "n": -3, "big": 18446744073709551615, "r": 1.5e3, "s": "t\u00e9"})",
                           R"([null, true, {}, [], "", {"k": 1, "k": 2}])", "  42 ", R"("text")"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseJson(text), json::parse(text));
  }
  for (const std::string text : {"", "{", R"({"a": tru})", "[1] 2", "{\"a\": \"\xff\"}", "[1,]"}) {
    EXPECT_TRUE(parseJson(text).is_discarded()) << text;
  }
}

// The member kept as written: a number keeps its own digits, an object or
// list its compact text in the file's order; other members, and that name
// deeper down, are read as values.
TEST(ParseJson, KeepsOneMemberAsTheFileWritesIt) {
  const struct Case {
    const char* member;
    json expected;
  } cases[] = {
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"-1.50", "-1.50"},
      {"1e3", "1e3"},
      {"42", "42"},
      {"18446744073709551615", "18446744073709551615"},
      {R"([ 123456789012345678901234567890, { "z" : 1.50, "a" : "\u0041\"" }, [], {} ])",
       R"([123456789012345678901234567890,{"z":1.50,"a":"A\""},[],{}])"},
      {R"({"b": null, "a": [true, false]})", R"({"b":null,"a":[true,false]})"},
      {R"("  text ")", "  text "},
      {"null", nullptr},
      {"true", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    const json value =
        parseJson(std::string(R"({"id": 1.0, "content": )") + c.member + R"(, "x": {"content": 2.50}})", "content");
    ASSERT_TRUE(value.is_object());
    EXPECT_EQ(value["content"], c.expected);
    EXPECT_EQ(value["id"], 1.0);
    EXPECT_EQ(value["x"], json::parse(R"({"content": 2.5})"));
  }
  // A repeated member keeps its last value; the bound counts inside it too.
  EXPECT_EQ(parseJson(R"({"content": [1.0], "content": 2.0})", "content")["content"], "2.0");
  EXPECT_TRUE(parseJson(R"({"content": )" + nestedLists(kMaxJsonDepth) + "}", "content").is_discarded());
  EXPECT_EQ(parseJson(R"({"content": )" + nestedLists(kMaxJsonDepth - 1) + "}", "content")["content"],
            nestedLists(kMaxJsonDepth - 1));
  EXPECT_EQ(parseJson(R"([{"content": 1.50}])", "content"), json::parse(R"([{"content": 1.5}])"));
}

}  // namespace
}  // namespace velmor
