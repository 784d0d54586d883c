/*
 * Tests how command-line arguments become share sources, and how `CommandLineExtensionContext`
 * turns them into one input item. It checks the context's single ending, and its loading of
 * standard input from a file descriptor. That load runs through the event loop without blocking,
 * rejects text that is not UTF-8, and stops past a byte bound given at construction.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "extension_context/command_line_context.h"
#include "qt_wait.h"

namespace velmor::platform {
namespace {

using Kind = ShareArguments::Source::Kind;

// The most text a context of these tests reads from standard input.
constexpr std::int64_t kLimit = 300'000;

// Prepends a program name as the first argument, as a real argument list would have.
QStringList args(std::initializer_list<const char*> list) {
  QStringList out{"velmor-share"};
  for (const char* a : list) out << QString::fromUtf8(a);
  return out;
}

TEST(ShareArgumentsTest, ReadsOptionsAndItemsInOrder) {
  // `--` ends option parsing, so the `--title` after it counts as a word. `-` names standard
  // input. `note:` is not taken as a link, while `mailto:` is.
  const auto parsed = ShareArguments::parse(
      args({"--title", "T", "--text=body", "https://example.org/a?b=c", "plain words", "--url", "https://x.org",
            "--clipboard", "-", "--selection", "--", "--title", "mailto:a@b.org", "note: not a link"}),
      false);
  EXPECT_TRUE(parsed.usageError.isEmpty()) << parsed.usageError.toStdString();
  EXPECT_EQ(parsed.title, "T");
  EXPECT_EQ(parsed.text, "body");
  // The words that are not links form one Text source, placed where the first such word appeared.
  const std::vector<std::pair<Kind, QString>> expected = {
      {Kind::Url, "https://example.org/a?b=c"},
      {Kind::Text, "plain words --title note: not a link"},  // the words that are not links, as one text
      {Kind::Url, "https://x.org"},
      {Kind::Clipboard, ""},
      {Kind::StandardInput, ""},
      {Kind::Selection, ""},
      {Kind::Url, "mailto:a@b.org"},
  };
  ASSERT_EQ(parsed.sources.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(parsed.sources[i].kind, expected[i].first) << i;
    EXPECT_EQ(parsed.sources[i].value, expected[i].second) << i;
  }
}

TEST(ShareArgumentsTest, UnquotedWordsAreOneTextAndLinksStayLinks) {
  const struct {
    QStringList words;
    std::vector<std::pair<Kind, QString>> sources;
  } cases[] = {
      {args({"hello", "world"}), {{Kind::Text, "hello world"}}},
      {args({"read", "https://x.org/a", "later", "today"}),
       {{Kind::Text, "read later today"}, {Kind::Url, "https://x.org/a"}}},
      {args({"https://x.org", "two  spaces", "", "end"}),
       {{Kind::Url, "https://x.org"}, {Kind::Text, "two  spaces  end"}}},
  };
  // Non-link words are joined with single spaces, and empty words count too. "two  spaces", "" and
  // "end" give "two  spaces" + " " + "" + " " + "end", that is "two  spaces  end".
  for (const auto& c : cases) {
    const auto parsed = ShareArguments::parse(c.words, false);
    std::vector<std::pair<Kind, QString>> got;
    for (const auto& source : parsed.sources) got.emplace_back(source.kind, source.value);
    EXPECT_EQ(got, c.sources) << c.words.join(' ').toStdString();
  }
}

TEST(ShareArgumentsTest, StandardInputIsReadWhenPipedOrNamedOnce) {
  // The second argument says whether standard input is piped. When it is, a StandardInput source
  // is appended after the others; when it is not, only the text is left.
  EXPECT_EQ(ShareArguments::parse(args({"x"}), true).sources.back().kind, Kind::StandardInput);
  EXPECT_EQ(ShareArguments::parse(args({"x"}), false).sources.size(), 1u);
  const auto named = ShareArguments::parse(args({"-", "x"}), true);
  ASSERT_EQ(named.sources.size(), 2u);  // "-" and the implicit read are one
  EXPECT_EQ(named.sources[0].kind, Kind::StandardInput);
}

TEST(ShareArgumentsTest, UsageErrors) {
  const std::vector<std::pair<QStringList, const char*>> cases = {
      {args({"--bogus"}), "unknown option --bogus"},
      {args({"--title"}), "--title needs a value"},
      {args({"--text", "a", "--text", "b"}), "--text given twice"},
      {args({"--clipboard=yes"}), "--clipboard takes no value"},
  };
  // The usage error text is compared exactly.
  for (const auto& [arguments, error] : cases) {
    EXPECT_EQ(ShareArguments::parse(arguments, false).usageError, error) << error;
  }
  EXPECT_TRUE(ShareArguments::parse(args({"--help"}), false).help);
}

TEST(CommandLineExtensionContextTest, BuildsOneItemAndEndsOnce) {
  int completed = 0;
  std::vector<ExtensionError> cancelled;
  // The two callbacks are called on completion and on cancellation.
  CommandLineExtensionContext context(ShareArguments::parse(args({"--title", "T", "https://x.org/p", "words"}), false),
                                      {[&] { ++completed; }, [&](const ExtensionError& e) { cancelled.push_back(e); }},
                                      kLimit);
  const auto items = context.inputItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].attributedTitle, "T");
  ASSERT_EQ(items[0].attachments.size(), 2u);
  EXPECT_TRUE(items[0].attachments[0]->hasItem(ItemType::Url));
  EXPECT_TRUE(items[0].attachments[1]->hasItem(ItemType::PlainText));
  QVariant link;
  items[0].attachments[0]->loadItem(ItemType::Url, [&](const QVariant& v, const auto&) { link = v; });
  EXPECT_EQ(link.toUrl(), QUrl("https://x.org/p"));

  // The cancel callback fires once. The later `completeRequest` calls neither callback, because
  // the request has already ended.
  context.cancelRequest({"d", 3072});
  context.completeRequest();  // the request has ended
  EXPECT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(completed, 0);

  // With no arguments there are no input items, and empty callbacks are accepted.
  EXPECT_TRUE(CommandLineExtensionContext(ShareArguments::parse(args({}), false), {}, kLimit).inputItems().empty());
}

TEST(CommandLineExtensionContextTest, StandardInputIsReadWithoutBlocking) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The read end of the pipe stands in for standard input through the optional last argument.
  CommandLineExtensionContext context(ShareArguments::parse(args({"-"}), false), {}, kLimit, fds[0]);
  auto provider = context.inputItems().at(0).attachments.at(0);
  bool done = false;
  QVariant value;
  provider->loadItem(ItemType::PlainText, [&](const QVariant& v, const auto&) {
    value = v;
    done = true;
  });
  // The pipe is open and empty: the event loop runs on.
  QCoreApplication::processEvents();
  EXPECT_FALSE(done);
  // Holds a multibyte UTF-8 sequence. The value must be decoded only once the whole input has
  // arrived.
  const char first[] = "piped \xC3\xA4 ";
  ASSERT_EQ(::write(fds[1], first, sizeof first - 1), static_cast<ssize_t>(sizeof first - 1));
  QCoreApplication::processEvents();
  EXPECT_FALSE(done);  // not at its end yet
  ASSERT_EQ(::write(fds[1], "text", 4), 4);
  ::close(fds[1]);
  // Loading ends only after the write end is closed and the reader sees end of file.
  ASSERT_TRUE(testing::waitUntil([&] { return done; }));
  EXPECT_EQ(value.toString(), QString::fromUtf8("piped \xC3\xA4 text"));
  ::close(fds[0]);
}

// Standard input from a file of `size` bytes starting with `head` (the rest
// zeros, sparse), loaded to its end: the value and the error.
std::pair<QVariant, std::optional<LoadError>> loadStdinFile(const std::string& head, off_t size) {
  // After the head is written, `ftruncate` extends the file with zeros, and the seek back to 0
  // makes reading start at the head.
  FILE* file = std::tmpfile();
  EXPECT_TRUE(file);
  const int fd = ::fileno(file);
  EXPECT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  EXPECT_EQ(::ftruncate(fd, size), 0);
  EXPECT_EQ(::lseek(fd, 0, SEEK_SET), 0);
  CommandLineExtensionContext context(ShareArguments::parse(args({"-"}), false), {}, kLimit, fd);
  bool done = false;
  std::pair<QVariant, std::optional<LoadError>> out;
  context.inputItems().at(0).attachments.at(0)->loadItem(ItemType::PlainText, [&](const QVariant& v, const auto& e) {
    out = {v, e};
    done = true;
  });
  // The file is closed only after the load has finished with its descriptor.
  EXPECT_TRUE(testing::waitUntil([&] { return done; }));
  std::fclose(file);
  return out;
}

TEST(CommandLineExtensionContextTest, StandardInputThatIsNotUtf8FailsItsLoadNamingTheByte) {
  // The fourth byte starts no valid UTF-8 sequence, so the load fails and reports that byte and
  // its index, 3.
  const auto [value, error] = loadStdinFile("caf\xe9", 4);
  EXPECT_FALSE(value.isValid());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->description, "The text is not valid UTF-8: byte 0xE9 at index 3.");
  // What a window needs to word it in its own language.
  EXPECT_EQ(error->kind, LoadError::Kind::InvalidUtf8);
  EXPECT_EQ(error->byte, 0xE9);
  EXPECT_EQ(error->index, 3u);
  EXPECT_EQ(loadStdinFile("caf\xc3\xa9", 5).first.toString(), QString::fromUtf8("caf\xc3\xa9"));
}

TEST(CommandLineExtensionContextTest, StandardInputIsReadUpToTheContextsBound) {
  // Exactly `kLimit` bytes, an "a" followed by zeros, load in full; one byte more fails with
  // `TooLarge`.
  EXPECT_EQ(loadStdinFile("a", kLimit).first.toString().size(), kLimit);
  const auto [value, error] = loadStdinFile("a", kLimit + 1);
  EXPECT_FALSE(value.isValid());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, LoadError::Kind::TooLarge);
  EXPECT_EQ(error->description, "The text holds more than 300000 bytes.");

  // A device without end: refused once the limit is passed.
  const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(zero, 0);
  CommandLineExtensionContext context(ShareArguments::parse(args({"-"}), false), {}, kLimit, zero);
  std::optional<LoadError> refused;
  context.inputItems().at(0).attachments.at(0)->loadItem(ItemType::PlainText,
                                                         [&](const QVariant&, const auto& e) { refused = e; });
  EXPECT_TRUE(testing::waitUntil([&] { return refused.has_value(); }));
  EXPECT_EQ(refused->kind, LoadError::Kind::TooLarge);
  ::close(zero);
}

}  // namespace
}  // namespace velmor::platform
