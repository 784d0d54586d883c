#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "clipboard/fake_clipboard.h"
#include "clipboard/qt_clipboard.h"

namespace velmor::platform {
namespace {

std::unique_ptr<QMimeData> mime(std::initializer_list<std::pair<const char*, QByteArray>> formats) {
  auto data = std::make_unique<QMimeData>();
  for (const auto& [format, bytes] : formats) data->setData(QString::fromLatin1(format), bytes);
  return data;
}

TEST(QtClipboard, TheCountFollowsTheContent) {
  QtClipboard clipboard;
  clipboard.setText("first");
  EXPECT_EQ(clipboard.text(), "first");
  const qint64 first = clipboard.changeCount();
  EXPECT_GE(first, 0);
  EXPECT_EQ(clipboard.changeCount(), first);  // reading changes nothing

  clipboard.setText("second");
  const qint64 second = clipboard.changeCount();
  EXPECT_NE(second, first);

  // The same content again gives the same count, also to a new reader (as
  // after a restart).
  clipboard.setText("first");
  EXPECT_EQ(clipboard.changeCount(), first);
  EXPECT_EQ(QtClipboard().changeCount(), first);

  // Content other than text counts too.
  auto image = mime({{"image/png", QByteArray("\x89PNG-one")}});
  QGuiApplication::clipboard()->setMimeData(image.release());
  const qint64 png = clipboard.changeCount();
  EXPECT_NE(png, first);
  EXPECT_EQ(clipboard.text(), "");
  QGuiApplication::clipboard()->setMimeData(mime({{"image/png", QByteArray("\x89PNG-two")}}).release());
  EXPECT_NE(clipboard.changeCount(), png);
}

// A copied file (the share sheet's Copy of a card: the image and its file
// list) is no text: QMimeData would spell the list out as file:// lines.
TEST(QtClipboard, GivesOnlyTextThatWasPutThereAsText) {
  QImage image(2, 2, QImage::Format_ARGB32);
  image.fill(Qt::red);
  const QList<QUrl> file{QUrl::fromLocalFile("/run/velmor/velmor_year_2026_1.png")};
  struct Case {
    const char* what;
    std::function<void(QMimeData&)> fill;
    QString text;
  };
  const Case cases[] = {
      {"an image and its file",
       [&](QMimeData& d) {
         d.setImageData(image);
         d.setUrls(file);
       },
       ""},
      {"a file list", [&](QMimeData& d) { d.setUrls(file); }, ""},
      {"an image", [&](QMimeData& d) { d.setImageData(image); }, ""},
      {"nothing", [](QMimeData&) {}, ""},
      {"text", [](QMimeData& d) { d.setText("a thought"); }, "a thought"},
      {"text beside a file list",
       [&](QMimeData& d) {
         d.setUrls(file);
         d.setText("name.png");
       },
       "name.png"},
      {"text with a charset", [](QMimeData& d) { d.setData("text/plain;charset=utf-8", "caf\xc3\xa9"); }, "café"},
  };
  QtClipboard clipboard;
  for (const Case& c : cases) {
    auto data = std::make_unique<QMimeData>();
    c.fill(*data);
    QGuiApplication::clipboard()->setMimeData(data.release());
    EXPECT_EQ(clipboard.text(), c.text) << c.what;
    EXPECT_EQ(clipboard.hasText(), !c.text.isEmpty()) << c.what;
  }
}

TEST(QtClipboard, TheHashIsTheSameInEveryRun) {
  // A fixed value: a hash seeded per process would not give it.
  EXPECT_EQ(QtClipboard::contentHash(mime({{"text/plain", "hello"}}).get()), 707745431689630209LL);
  EXPECT_EQ(QtClipboard::contentHash(mime({{"text/plain", "hello"}, {"text/html", "<b>hello</b>"}}).get()),
            QtClipboard::contentHash(mime({{"text/html", "<b>hello</b>"}, {"text/plain", "hello"}}).get()));
  // Where one format ends and the next begins matters.
  EXPECT_NE(QtClipboard::contentHash(mime({{"text/plain", "ab"}, {"text/x", "c"}}).get()),
            QtClipboard::contentHash(mime({{"text/plain", "a"}, {"text/x", "bc"}}).get()));
  EXPECT_NE(QtClipboard::contentHash(mime({{"text/plain", "x"}}).get()),
            QtClipboard::contentHash(mime({{"text/html", "x"}}).get()));
  EXPECT_EQ(QtClipboard::contentHash(nullptr), QtClipboard::contentHash(mime({}).get()));
}

TEST(FakeClipboard, CountsEveryWrite) {
  FakeClipboard clipboard;
  EXPECT_EQ(clipboard.changeCount(), 0);
  clipboard.setText("a");
  clipboard.setText("a");
  EXPECT_EQ(clipboard.text(), "a");
  EXPECT_EQ(clipboard.changeCount(), 2);
  clipboard.setChangeCount(10);
  EXPECT_EQ(clipboard.changeCount(), 10);
}

}  // namespace
}  // namespace velmor::platform
