#pragma once

#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <optional>
#include <utility>
#include <vector>

namespace velmor::app {

// One link or tag found in a dot's text; offsets in UTF-16 code units, end
// exclusive. A link's value is the matched text, a tag's its lower-case key.
struct RichToken {
  enum class Kind { Link, Tag };
  int start = 0;
  int end = 0;
  Kind kind = Kind::Link;
  QString value;
  friend bool operator==(const RichToken&, const RichToken&) = default;
};

// One styled piece of the shown paragraph. `token` indexes the token list
// for links and tags (-1 otherwise).
struct RichRun {
  enum class Kind { Plain, Highlight, Link, Tag };
  Kind kind = Kind::Plain;
  int start = 0;
  int end = 0;
  int token = -1;
  friend bool operator==(const RichRun&, const RichRun&) = default;
};

// The runs of a dot's text: links and tags from two independent scanners,
// merged in text order with overlapping ones dropped; search matches marked
// in the plain pieces only.
class MemoRichTextBuilder {
 public:
  MemoRichTextBuilder() = delete;

  static std::vector<RichToken> links(const QString& text);
  // Links and tags sorted by start; may overlap (runs() drops the later one).
  static std::vector<RichToken> tokens(const QString& text);
  static std::vector<RichRun> runs(const QString& text, const std::vector<RichToken>& tokens,
                                   const QString& highlightQuery);
  // Occurrences of `query` in `text`, compared in lower case, from the left
  // without overlap; every range covers whole characters of `text`.
  static std::vector<std::pair<int, int>> highlights(const QString& text, const QString& query);
  // The address a tapped link opens: unchanged when it begins with "http" in
  // any case, else with "https://" in front; none when it is not a valid URL.
  static std::optional<QUrl> linkTarget(const QString& value);

  struct Colors {
    QColor accent;
    QColor ink;
    QColor highlightBackground;  // accent at 24 %
    QColor linkUnderline;        // accent at 55 %
    static Colors of(const QColor& accent, const QColor& ink);
  };
  // The paragraph as rich text for a QML Text: every piece of the dot is
  // escaped, white space kept (a line break at the start or the end too),
  // links and tags carry only their run's `token` ("link:3", "tag:4"). Links
  // are not underlined there: their underlines are drawn over the Text
  // (MemoTextPieces::underlines), in `linkUnderline`.
  static QString toRichText(const QString& text, const std::vector<RichRun>& runs, const Colors& colors);

  // What a link's or tag's href names: its kind and number; none when it is
  // not one of ours.
  struct Href {
    RichToken::Kind kind = RichToken::Kind::Link;
    int number = 0;
  };
  static std::optional<Href> parseHref(const QString& href);
};

// A tap on a shown link or tag: a tag gives a light haptic and its key (none
// when tags are not tappable); a link gives a light haptic and opens in the
// browser (its address returned).
struct TokenTap {
  std::optional<QString> tagKey;
  std::optional<QUrl> link;
};
TokenTap tapToken(const RichToken& token, bool tagsTappable);

// MemoRichText's model for QML: the rich text of `text` and the taps on its
// links and tags. A clamped text is measured and built at once, from the
// same input, so its whole text is never built; made by QML, it builds
// nothing before all its properties are set.
class MemoRichTextModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY inputChanged)
  Q_PROPERTY(QString highlightQuery READ highlightQuery WRITE setHighlightQuery NOTIFY inputChanged)
  Q_PROPERTY(QColor accentColor MEMBER accent_ WRITE setAccentColor NOTIFY inputChanged)
  Q_PROPERTY(QColor inkColor MEMBER ink_ WRITE setInkColor NOTIFY inputChanged)
  // With maxLines (0: no limit) the text is clamped as MemoTextLayout lays
  // it out in `font` at `width`, with the runs the Text shows (tags and the
  // marks of highlightQuery in bold): only the text before clampEnd is
  // shown, then an ellipsis (clampEnd -1: all of it). Links and tags are
  // looked for in the shown text and at most kTokenLookahead code units past
  // it, up to the next white space. Without a limit a text of more than one
  // of MemoTextPieces' pieces is cut where a single Text's share ends
  // (MemoTextPieces::singleTextEnd; PiecewiseMemoText shows such a text
  // whole).
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY inputChanged)
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputChanged)
  Q_PROPERTY(int maxLines READ maxLines WRITE setMaxLines NOTIFY inputChanged)
  Q_PROPERTY(int clampEnd READ clampEnd NOTIFY richTextChanged)
  Q_PROPERTY(QString richText READ richText NOTIFY richTextChanged)
  // Where its links' underlines lie over the Text (a list of rect, see
  // MemoTextPieces::underlines, with its lines lineHeight high), and their
  // colour.
  Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight NOTIFY inputChanged)
  Q_PROPERTY(QVariantList underlines READ underlines NOTIFY richTextChanged)
  Q_PROPERTY(QColor underlineColor READ underlineColor NOTIFY richTextChanged)
  Q_PROPERTY(bool hasTokens READ hasTokens NOTIFY richTextChanged)
  // Whether a tapped tag is reported; without a taker a tag is plain
  // coloured text and a tap on it does nothing.
  Q_PROPERTY(bool tagsTappable MEMBER tagsTappable_ NOTIFY inputChanged)
  // While held, richText is empty (the text is built all the same): the
  // Text that shows it takes it once it is complete (MemoRichText).
  Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY richTextChanged)

 public:
  static constexpr int kTokenLookahead = 2048;

  explicit MemoRichTextModel(QObject* parent = nullptr);

  void classBegin() override { building_ = true; }
  void componentComplete() override;

  const QString& text() const { return text_; }
  void setText(const QString& text);
  const QString& highlightQuery() const { return query_; }
  void setHighlightQuery(const QString& query);
  void setAccentColor(const QColor& color);
  void setInkColor(const QColor& color);
  const QFont& font() const { return font_; }
  void setFont(const QFont& font);
  double width() const { return width_; }
  void setWidth(double width);
  int maxLines() const { return maxLines_; }
  void setMaxLines(int maxLines);
  double lineHeight() const { return lineHeight_; }
  void setLineHeight(double lineHeight);
  const QVariantList& underlines() const { return underlines_; }
  QColor underlineColor() const;
  int clampEnd() const { return clampEnd_; }
  QString richText() const { return held_ ? QString() : rich_; }
  bool held() const { return held_; }
  void setHeld(bool held);
  bool hasTokens() const { return !tokens_.empty(); }
  const std::vector<RichToken>& tokenList() const { return tokens_; }

  // A link or tag of the shown text was tapped ("link:N" / "tag:N"): a tag
  // reports its key through tagTapped (when tags are tappable), a link opens
  // in the browser.
  Q_INVOKABLE void activate(const QString& href);

 signals:
  void inputChanged();
  void richTextChanged();
  void tagTapped(const QString& key);
  void linkOpened(const QUrl& url);

 private:
  void rebuild();
  void inputChange();
  // Hands the text out (publishing_).
  void publish();

  bool building_ = false;
  // While the new rich text is handed out: the Text showing it may change
  // an input on the way (see inputChange), and a rebuild is then due.
  bool publishing_ = false;
  bool rebuildDue_ = false;
  QString text_;
  QString query_;
  QColor accent_;
  QColor ink_;
  QFont font_;
  double width_ = 0;
  int maxLines_ = 0;
  double lineHeight_ = 0;
  int clampEnd_ = -1;
  bool tagsTappable_ = true;
  bool held_ = false;
  QString rich_;
  QVariantList underlines_;
  std::vector<RichToken> tokens_;
};

}  // namespace velmor::app
