// The capture channel's app end, its requests and the link splitter.
#include <QCoreApplication>
#include <QMetaObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "capture/native_capture_action.h"
#include "capture/native_capture_bridge.h"
#include "fake_timers.h"
#include "kit/provider_scope.h"
#include "printed_lines.h"
#include "qt_wait.h"
#include "store_fixture.h"
#include "util/app_url.h"

// Gives QString a printer inside Qt's namespace, where argument-dependent lookup finds it, so a
// failed check shows the text in quotes instead of gtest's generic byte dump.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace velmor::app {

// Same lookup rule for NativeCaptureAction: a failed comparison prints the request's own toString
// form.
inline void PrintTo(const NativeCaptureAction& action, std::ostream* os) { *os << action.toString().toStdString(); }

namespace {

using platform::BinaryMessenger;
using platform::MethodCall;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// The bridge's channel name, converted once, so the scripted host and the pushes in the bridge
// tests address the channel the bridge itself uses.
const QString kChannel = QString::fromLatin1(NativeCaptureBridge::kChannel);

using velmor::testing::PrintedLines;

// ---------------------------------------------------------------- AppUrl

struct UrlCase {
  const char* text;
  const char* scheme;
  bool hasAuthority;
  const char* host;
  // The host as written; `host` is the same text lower-cased, e.g. "NEW" against "new".
  const char* rawHost;
  const char* path;
  // What toString gives back: scheme and host lower-cased, everything else as written.
  const char* printed;
};

TEST(AppUrl, SplitsTheLinksOfTheAppsSchemes) {
  const UrlCase cases[] = {
      {"velmor://new", "velmor", true, "new", "new", "", "velmor://new"},
      {"velmor:/new", "velmor", false, "", "", "/new", "velmor:/new"},
      {"VELMOR://NEW", "velmor", true, "new", "NEW", "", "velmor://new"},
      {"velmor://share/new?text=x", "velmor", true, "share", "share", "/new", "velmor://share/new?text=x"},
      // The widget link: the id stands in the host, which is lower-cased.
      {"dovirizidi://id=ABC", "dovirizidi", true, "id=abc", "id=ABC", "", "dovirizidi://id=abc"},
      {"DoViRiZiDi://id=Ab/x?y=Q#Z", "dovirizidi", true, "id=ab", "id=Ab", "/x", "dovirizidi://id=ab/x?y=Q#Z"},
      {"https://Me@Example.COM:8080/A%20b?q=1#f", "https", true, "example.com", "Example.COM", "/A%20b",
       "https://Me@example.com:8080/A%20b?q=1#f"},
      {"x://[::1]:80/p", "x", true, "[::1]", "[::1]", "/p", "x://[::1]:80/p"},
      // A colon not followed by digits belongs to the host.
      {"x://a:b", "x", true, "a:b", "a:b", "", "x://a:b"},
      // No valid scheme: everything is path.
      {"no scheme here", "", false, "", "", "no scheme here", "no scheme here"},
      {"1velmor://new", "", false, "", "", "1velmor://new", "1velmor://new"},
      {"", "", false, "", "", "", ""},
      {"velmor:", "velmor", false, "", "", "", "velmor:"},
      {"velmor://", "velmor", true, "", "", "", "velmor://"},
  };
  for (const auto& c : cases) {
    // Names the input in any failure, since one test runs all the rows.
    SCOPED_TRACE(c.text);
    const AppUrl url = AppUrl::parse(c.text);
    EXPECT_EQ(url.scheme(), c.scheme);
    EXPECT_EQ(url.hasAuthority(), c.hasAuthority);
    EXPECT_EQ(url.host(), c.host);
    EXPECT_EQ(url.rawHost(), c.rawHost);
    EXPECT_EQ(url.path(), c.path);
    EXPECT_EQ(url.toString(), c.printed);
  }
}

// The raw accessors keep case and "&" untouched. A "?" after "#" belongs to the fragment, so that
// link has no query.
TEST(AppUrl, KeepsTheTextAfterTheSchemeAsWritten) {
  const AppUrl url = AppUrl::parse("dovirizidi://id=ABC&x=1");
  EXPECT_EQ(url.rawAfterScheme(), "//id=ABC&x=1");
  EXPECT_EQ(url.rawAuthority(), "id=ABC&x=1");
  EXPECT_EQ(AppUrl::parse("x://h#frag?not-a-query").hasQuery(), false);
  EXPECT_EQ(AppUrl::parse("x://h#frag?not-a-query").fragment(), "frag?not-a-query");
}

// Empty segments ("&&") and fields with an empty name ("=x") are dropped, and "b" with no "=" gets
// an empty value. A value splits only at its first "=", and names are decoded too ("te%78t" is
// "text"). Repeated names are all kept in order, and queryParameter returns the last one, so "a"
// is "4".
TEST(AppUrl, ReadsTheQueryAsFormFields) {
  const AppUrl url = AppUrl::parse("velmor://share?a=1&&=x&b&c=2=3&a=4&te%78t=%E4%BD%A0+y");
  EXPECT_THAT(url.queryFields(),
              ElementsAre(Pair("a", "1"), Pair("b", ""), Pair("c", "2=3"), Pair("a", "4"), Pair("text", "你 y")));
  EXPECT_EQ(url.queryParameter("a"), "4");
  EXPECT_EQ(url.queryParameter("b"), "");
  EXPECT_EQ(url.queryParameter("missing"), std::nullopt);
  EXPECT_THAT(AppUrl::parse("velmor://share?").queryFields(), IsEmpty());
}

// '+' becomes a space and a valid %XX becomes its byte. A malformed escape stays literal. The
// bytes are then read as UTF-8, with a bad or cut sequence turned into U+FFFD. In "%%41" the first
// '%' is followed by '%', not hex, so it stays, and "%41" becomes 'A'.
TEST(AppUrl, DecodesFormFieldsWithoutFailingOnBadEscapes) {
  const std::pair<const char*, std::string> cases[] = {
      {"a+b", "a b"},
      {"%20hi%20", " hi "},
      {"%2B%2b", "++"},
      {"caf%C3%A9", "café"},
      {"%e4%BD%A0%E5%A5%BD", "你好"},
      {"你好+x", "你好 x"},       // raw non-ASCII passes through
      {"100%", "100%"},           // "%" at the end
      {"%4", "%4"},               // one digit
      {"%zz%4g", "%zz%4g"},       // not hex
      {"%%41", "%A"},             // the first "%" is literal, the second an escape
      {"%FF", "\xEF\xBF\xBD"},    // not UTF-8: U+FFFD
      {"a%C3", "a\xEF\xBF\xBD"},  // a cut sequence
      {"%00", std::string(1, '\0')},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(AppUrl::decodeFormField(in), out);
  }
}

// ------------------------------------------------------ NativeCaptureAction

struct Expected {
  // An empty kind means the input must yield no request. Text and source are checked only for
  // shareText.
  std::optional<NativeCaptureKind> kind = std::nullopt;  // none: no request
  QString text = {};
  QString source = {};
};

void expectAction(const std::optional<NativeCaptureAction>& action, const Expected& want) {
  if (!want.kind) {
    // gtest builds the streamed message only when the check fails, so `action` holds a value
    // whenever it is dereferenced here.
    EXPECT_EQ(action, std::nullopt) << action->toString().toStdString();
    return;
  }
  // An ASSERT leaves this helper at once, so the dereferences below never touch an empty optional.
  ASSERT_TRUE(action.has_value());
  EXPECT_EQ(action->kind(), *want.kind);
  // A newDot request must equal the factory value and carry neither text nor source.
  if (*want.kind == NativeCaptureKind::newDot) {
    EXPECT_EQ(*action, NativeCaptureAction::newDot());
    EXPECT_EQ(action->text(), std::nullopt);
    EXPECT_EQ(action->source(), std::nullopt);
  } else {
    EXPECT_EQ(action->text(), want.text);
    EXPECT_EQ(action->source(), want.source);
  }
}

constexpr auto kNew = NativeCaptureKind::newDot;
constexpr auto kShare = NativeCaptureKind::shareText;

// The path "/new" makes a newDot whatever the host, but it is compared case-sensitively. A share
// needs the host or path "share" plus a text that is not blank once trimmed; ideographic and
// no-break spaces count as blank. The source defaults to "share" when missing, yet an empty or
// space source is kept. Other schemes give nothing.
TEST(NativeCaptureAction, FromUri) {
  const std::pair<const char*, Expected> cases[] = {
      {"velmor://new", {kNew}},
      {"velmor:/new", {kNew}},
      {"VELMOR://NEW", {kNew}},
      {"velmor://new?text=hello", {kNew}},
      {"velmor://share/new", {kNew}},  // the path "/new" before the host "share"
      {"velmor://anything/new", {kNew}},
      {"velmor:/NEW", {}},  // the path is compared as written
      {"velmor://share?text=%20hi%20", {kShare, "hi", "share"}},
      {"velmor://share?text=a+b&source=clip", {kShare, "a b", "clip"}},
      {"velmor://share?text=x&source=", {kShare, "x", ""}},
      {"velmor://share?text=x&source=%20", {kShare, "x", " "}},  // the source is kept as given
      {"velmor://SHARE?text=x", {kShare, "x", "share"}},
      {"velmor:/share?text=x", {kShare, "x", "share"}},
      {"velmor://share?text=%E4%BD%A0+%&source=a%2Bb", {kShare, "你 %", "a+b"}},
      {"velmor://share?text=%FFok", {kShare, "\uFFFDok", "share"}},
      {"velmor://share", {}},
      {"velmor://share?source=clip", {}},
      {"velmor://share?text=+%20+", {}},
      {"velmor://share?text=%E3%80%80%C2%A0", {}},  // ideographic and no-break spaces
      {"velmor://other?text=x", {}},
      {"velmor://", {}},
      {"dovirizidi://id=abc", {}},
      {"https://new", {}},
      {"https://example.com/new", {}},
      {"", {}},
      {"new", {}},
  };
  for (const auto& [uri, want] : cases) {
    SCOPED_TRACE(uri);
    // Read as UTF-8 so the raw Chinese text and escapes in the rows reach the parser intact.
    expectAction(NativeCaptureAction::fromUri(QString::fromUtf8(uri)), want);
  }
}

// The type must be exactly the string "new" or "share". A non-string text is turned into its
// string form ("42", "-5", "true", "[1, a]") and then trimmed. A null source falls back to
// "share", while 7 becomes "7".
TEST(NativeCaptureAction, FromMap) {
  // Builds a QVariantMap from pairs so each row can mix value types inline.
  const auto map = [](std::initializer_list<std::pair<QString, QVariant>> entries) {
    QVariantMap out;
    for (const auto& [key, value] : entries) out.insert(key, value);
    return out;
  };
  const std::pair<std::optional<QVariantMap>, Expected> cases[] = {
      {std::nullopt, {}},
      {QVariantMap{}, {}},
      {map({{"type", "new"}}), {kNew}},
      {map({{"type", "new"}, {"text", "ignored"}}), {kNew}},
      {map({{"type", "NEW"}}), {}},
      {map({{"type", "open"}}), {}},
      {map({{"type", QVariant()}}), {}},
      {map({{"type", 1}}), {}},
      {map({{"type", "share"}, {"text", "  hello \n"}}), {kShare, "hello", "share"}},
      {map({{"type", "share"}, {"text", "x"}, {"source", "clip"}}), {kShare, "x", "clip"}},
      {map({{"type", "share"}, {"text", "x"}, {"source", ""}}), {kShare, "x", ""}},
      {map({{"type", "share"}, {"text", "x"}, {"source", QVariant()}}), {kShare, "x", "share"}},
      {map({{"type", "share"}, {"text", "x"}, {"source", 7}}), {kShare, "x", "7"}},
      {map({{"type", "share"}, {"text", 42}}), {kShare, "42", "share"}},
      {map({{"type", "share"}, {"text", qint64(-5)}}), {kShare, "-5", "share"}},
      {map({{"type", "share"}, {"text", true}}), {kShare, "true", "share"}},
      {map({{"type", "share"}, {"text", QVariantList{1, "a"}}}), {kShare, "[1, a]", "share"}},
      {map({{"type", "share"}, {"text", "   "}}), {}},
      {map({{"type", "share"}, {"text", QString::fromUtf8("\u3000\u2028")}}), {}},
      {map({{"type", "share"}, {"text", QVariant()}}), {}},
      {map({{"type", "share"}}), {}},
  };
  // Maps have no printed form, so each row is traced by its index.
  int index = 0;
  for (const auto& [input, want] : cases) {
    SCOPED_TRACE(index++);
    expectAction(NativeCaptureAction::fromMap(input), want);
  }
}

// textLen counts UTF-16 units: 你 and 好 take one each and 😀 a surrogate pair of two, giving 4. A
// missing source prints "null", an empty one prints nothing after "=".
TEST(NativeCaptureAction, PrintedFormAndMap) {
  EXPECT_EQ(NativeCaptureAction::newDot().toString(), "NativeCaptureAction(newDot, textLen=0, source=null)");
  // The length counts UTF-16 units, as text offsets do.
  EXPECT_EQ(NativeCaptureAction::shareText(QString::fromUtf8("你好😀"), "clip").toString(),
            "NativeCaptureAction(shareText, textLen=4, source=clip)");
  EXPECT_EQ(NativeCaptureAction::shareText("x", "").toString(), "NativeCaptureAction(shareText, textLen=1, source=)");

  // A request survives the trip through its map.
  for (const auto& action : {NativeCaptureAction::newDot(), NativeCaptureAction::shareText("a b", "")}) {
    // toMap and fromMap are inverses for both kinds, including an empty source.
    EXPECT_EQ(NativeCaptureAction::fromMap(action.toMap()), action);
  }
}

// ------------------------------------------------------ NativeCaptureBridge

// A messenger of the test's own with a scripted host end.
class BridgeTest : public ::testing::Test {
 protected:
  // Records each method name before the scripted reply, so tests can check which calls reached the
  // host and in what order.
  void hostAnswers(std::function<QVariant(const MethodCall&)> handler) {
    messenger.setHostHandler(kChannel, [this, handler](const MethodCall& call) {
      calls.push_back(call.method);
      return handler(call);
    });
  }

  // The bridge's reload timer runs on fake time.
  ScopedProviderScope scope;
  // Members start in declaration order, so the scope exists before the fake timers are put into
  // it, and the bridge built later in each test picks them up.
  FakeTimers& timers = scope.scope().put<TimerService>(std::make_unique<FakeTimers>());
  BinaryMessenger messenger;
  std::vector<QString> calls;
};

// With no host handler, and again when the host throws MissingPluginException, each call gives
// nothing and prints nothing. `calls` still shows that all three methods reached the host.
TEST_F(BridgeTest, AHostWithoutHandlerGivesNoneSilently) {
  NativeCaptureBridge bridge(messenger);
  bridge.init(nullptr);
  PrintedLines printed;
  EXPECT_EQ(bridge.consumeInitialAction(), std::nullopt);
  EXPECT_EQ(bridge.pasteboardChangeCount(), std::nullopt);
  bridge.reloadWidgets();
  EXPECT_THAT(printed.lines, IsEmpty());

  // Nor is a method the host does not implement worth a line.
  hostAnswers([](const MethodCall& call) -> QVariant { throw platform::MissingPluginException(call.method); });
  EXPECT_EQ(bridge.consumeInitialAction(), std::nullopt);
  EXPECT_EQ(bridge.pasteboardChangeCount(), std::nullopt);
  bridge.reloadWidgets();
  EXPECT_THAT(calls, ElementsAre("getInitialCapture", "pasteboardChangeCount", "reloadWidgets"));
  EXPECT_THAT(printed.lines, IsEmpty());
}

TEST_F(BridgeTest, ReadsTheHostsReplies) {
  NativeCaptureBridge bridge(messenger);
  QVariant reply;
  hostAnswers([&reply](const MethodCall& call) {
    // The bridge's requests carry no arguments.
    EXPECT_FALSE(call.arguments.isValid());
    return reply;
  });
  PrintedLines printed;

  reply = QVariantMap{{"type", "share"}, {"text", " hi "}};
  expectAction(bridge.consumeInitialAction(), {kShare, "hi", "share"});
  // A QVariantHash reply is read like a map.
  reply = QVariantHash{{"type", "new"}};
  expectAction(bridge.consumeInitialAction(), {kNew});
  reply = QVariantMap{{"type", "bogus"}};
  EXPECT_EQ(bridge.consumeInitialAction(), std::nullopt);
  reply = QVariant();
  EXPECT_EQ(bridge.consumeInitialAction(), std::nullopt);
  EXPECT_EQ(bridge.pasteboardChangeCount(), std::nullopt);

  // Integers of any width within long long are accepted, including 2^62 and unsigned values that
  // fit.
  for (const QVariant& count : {QVariant(7), QVariant(qint64(1) << 62), QVariant(quint64(9)), QVariant(uint(3))}) {
    reply = count;
    EXPECT_EQ(bridge.pasteboardChangeCount(), count.toLongLong());
  }
  EXPECT_THAT(printed.lines, IsEmpty());
}

// Replies of the wrong type and host errors each print exactly one line with the bridge's prefix
// and give nothing. The lines' order follows the calls.
TEST_F(BridgeTest, OtherFailuresPrintTheirLineAndGiveNone) {
  NativeCaptureBridge bridge(messenger);
  QVariant reply;
  bool fail = false;
  hostAnswers([&](const MethodCall&) -> QVariant {
    if (fail) throw platform::PlatformException("E_X", "boom");
    return reply;
  });
  PrintedLines printed;

  reply = QStringLiteral("new");
  EXPECT_EQ(bridge.consumeInitialAction(), std::nullopt);
  reply = QStringLiteral("5");
  EXPECT_EQ(bridge.pasteboardChangeCount(), std::nullopt);
  reply = 2.5;
  EXPECT_EQ(bridge.pasteboardChangeCount(), std::nullopt);
  // The largest quint64 is beyond long long, so it is rejected as not an integer rather than
  // wrapped.
  reply = QVariant(std::numeric_limits<quint64>::max());
  EXPECT_EQ(bridge.pasteboardChangeCount(), std::nullopt);
  reply = QStringLiteral("whatever");
  bridge.reloadWidgets();  // the reply of a reload is not read
  // From here the host throws, and a reload now prints its failure, unlike the unread reply above.
  fail = true;
  bridge.reloadWidgets();
  EXPECT_EQ(bridge.consumeInitialAction(), std::nullopt);

  EXPECT_THAT(
      printed.lines,
      ElementsAre("velmor.nativecapturebridge: getInitialCapture failed: type 'QString' is not a map",
                  "velmor.nativecapturebridge: pasteboardChangeCount failed: type 'QString' is not an integer",
                  "velmor.nativecapturebridge: pasteboardChangeCount failed: type 'double' is not an integer",
                  "velmor.nativecapturebridge: pasteboardChangeCount failed: type 'qulonglong' is not an integer",
                  "velmor.nativecapturebridge: reloadWidgets failed: PlatformException(E_X, boom)",
                  "velmor.nativecapturebridge: getInitialCapture failed: PlatformException(E_X, boom)"));
}

// The host's push is answered at once with an empty success. The request reaches `actions` only
// after the current step, and requests that do not parse, or that use another method name, are
// dropped without a signal.
TEST_F(BridgeTest, PushedRequestsArriveAfterTheCurrentStep) {
  NativeCaptureBridge bridge(messenger);
  std::vector<NativeCaptureAction> seen;
  QObject::connect(&bridge, &NativeCaptureBridge::actions,
                   [&seen](const NativeCaptureAction& action) { seen.push_back(action); });
  const auto push = [this](const QString& method, const QVariant& arguments) {
    return messenger.invokeApp(kChannel, {method, arguments});
  };

  // Before init the app has no handler on the channel.
  EXPECT_THROW(push("onCaptureAction", QVariantMap{{"type", "new"}}), platform::MissingPluginException);

  bridge.init(nullptr);
  const QVariantMap share{{"type", "share"}, {"text", "t"}, {"source", "s"}};
  EXPECT_FALSE(push("onCaptureAction", share).isValid());
  EXPECT_THAT(seen, IsEmpty());  // not inside the host's call

  // Everything else is answered with an empty success and dropped.
  EXPECT_FALSE(push("onCaptureAction", QVariantMap{{"type", "share"}, {"text", " "}}).isValid());
  EXPECT_FALSE(push("onCaptureAction", QVariantMap{{"type", "NEW"}}).isValid());
  EXPECT_FALSE(push("onCaptureAction", QStringLiteral("velmor://new")).isValid());
  EXPECT_FALSE(push("onCaptureAction", QVariant()).isValid());
  EXPECT_FALSE(push("somethingElse", QVariantMap{{"type", "new"}}).isValid());
  // A hash argument is accepted like a map and makes the second request.
  EXPECT_FALSE(push("onCaptureAction", QVariantHash{{"type", "new"}}).isValid());

  ASSERT_TRUE(testing::waitUntil([&] { return seen.size() >= 2; }));
  // Runs the loop a little longer so a stray third signal would show up before the count is
  // checked.
  testing::spin(20);
  ASSERT_EQ(seen.size(), 2u);
  expectAction(seen[0], {kShare, "t", "s"});
  expectAction(seen[1], {kNew});
}

// The second init, with a real store, is ignored: a change in that store schedules no reload.
TEST_F(BridgeTest, OnlyTheFirstInitActs) {
  velmor::testing::StoreEnv env;
  auto store = env.open();
  NativeCaptureBridge bridge(messenger);
  bridge.init(nullptr);
  EXPECT_TRUE(bridge.isInitialized());
  bridge.init(store.get());
  store->add("a", "test");
  // Delivers the queued change events, then lets the event loop run so any reaction could happen.
  store->changes().deliverPending();
  testing::spin(10);
  EXPECT_FALSE(bridge.isReloadPending());
}

TEST_F(BridgeTest, ABurstOfStoreChangesReloadsOnce1sAfterTheLast) {
  velmor::testing::StoreEnv env;
  auto store = env.open();
  // As in the app: change events are queued on the event loop.
  store->changes().setPoster([](std::function<void()> deliver) {
    // Each delivery is posted to the event loop, so the test must wait for it before moving fake
    // time.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(deliver), Qt::QueuedConnection);
  });
  std::vector<long long> reloads;
  hostAnswers([&](const MethodCall& call) {
    if (call.method == "reloadWidgets") reloads.push_back(timers.now());
    return QVariant();
  });

  auto bridge = std::make_unique<NativeCaptureBridge>(messenger);
  bridge->init(store.get());
  // Listens after the bridge: once it has seen an event, so has the bridge.
  int delivered = 0;
  const int counting = store->changes().subscribe([&] { ++delivered; });
  // Ten changes 70 ms apart: each comes well before the reload is due.
  for (int i = 0; i < 10; ++i) {
    if (i > 0) timers.advance(70);
    store->add("dot " + std::to_string(i), "test");
    // Waiting for each delivery makes every restart of the reload timer happen at a known fake
    // time.
    ASSERT_TRUE(testing::waitUntil([&] { return delivered == i + 1; }));
  }
  // Nine gaps of 70 ms put the last change 630 ms after the first, and the reload is due 1000 ms
  // after that last one.
  const long long last = timers.now();
  timers.advance(999);
  EXPECT_TRUE(reloads.empty());
  EXPECT_TRUE(bridge->isReloadPending());
  // The 1000th millisecond after the last change fires exactly one reload.
  timers.advance(1);
  ASSERT_EQ(reloads.size(), 1u);
  EXPECT_EQ(reloads[0] - last, 1000);
  EXPECT_FALSE(bridge->isReloadPending());
  timers.advance(5000);
  EXPECT_EQ(reloads.size(), 1u);

  // A direct call restarts a pending reload the same way.
  bridge->scheduleWidgetReload();
  timers.advance(500);
  // A second call 500 ms later restarts the wait, so the reload lands 1000 ms after this call,
  // 1500 ms after the first.
  bridge->scheduleWidgetReload();
  const long long second = timers.now();
  timers.advance(1000);
  ASSERT_EQ(reloads.size(), 2u);
  EXPECT_EQ(reloads[1] - second, 1000);

  // A gone bridge no longer listens to the store.
  bridge.reset();
  store->add("after", "test");
  ASSERT_TRUE(testing::waitUntil([&] { return delivered == 11; }));
  timers.advance(2000);
  EXPECT_EQ(reloads.size(), 2u);
  // The destroyed bridge leaves no timer running, even after a store change.
  EXPECT_EQ(timers.pending(), 0);
  // Stops the counting listener, whose captures die with this test.
  store->changes().unsubscribe(counting);
}

// instance() hands out one bridge per provider scope. A fresh scope gets a new bridge that has not
// been initialized.
TEST(NativeCaptureBridgeInstance, IsOneObjectPerContainer) {
  {
    ScopedProviderScope scope;
    NativeCaptureBridge* first = &NativeCaptureBridge::instance();
    EXPECT_EQ(&NativeCaptureBridge::instance(), first);
    first->init(nullptr);
  }
  ScopedProviderScope fresh;
  EXPECT_FALSE(NativeCaptureBridge::instance().isInitialized());
  BinaryMessenger::instance().reset();
}

}  // namespace
}  // namespace velmor::app
