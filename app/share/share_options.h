#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::share {

// Which card is made.
enum class ShareCardKind { memo, heatmap, yearReview };

// The colour template of a memo card, in the order of the composer's swatches.
enum class ShareTemplate { white, dark, blue, brand, grey };
inline constexpr std::array<ShareTemplate, 5> kAllTemplates = {
    ShareTemplate::white, ShareTemplate::dark, ShareTemplate::blue, ShareTemplate::brand, ShareTemplate::grey};

// The card's aspect ratio.
enum class ShareAspectRatio { r9x16, r4x5, r1x1 };
inline constexpr std::array<ShareAspectRatio, 3> kAllRatios = {ShareAspectRatio::r9x16, ShareAspectRatio::r4x5,
                                                               ShareAspectRatio::r1x1};

// Colours are 32-bit ARGB.
using Argb = std::uint32_t;
inline constexpr Argb kShareInk = 0xFF161618;

// `color` with its alpha replaced by `opacity` (0 to 1).
Argb withOpacity(Argb color, double opacity);

// Every colour a template fixes.
struct ShareTemplateColors {
  Argb frame;     // the 16-point margin around the card
  Argb card;      // the card itself (and the composer's swatch)
  Argb pillFill;  // tag pill
  Argb pillText;
  Argb meta;           // date line, annotation distance labels
  Argb footer;         // brand mark, divider (at 0.35), brand footer
  Argb text;           // the dot's and the annotations' text
  Argb annotationBar;  // the bar left of an annotation
};

ShareTemplateColors colorsOf(ShareTemplate t);
inline Argb metaColor(ShareTemplate t) { return colorsOf(t).meta; }
inline Argb footerColor(ShareTemplate t) { return colorsOf(t).footer; }

// "white", "dark", … (also part of the exported file's name).
std::string_view nameOf(ShareTemplate t);
std::string_view nameOf(ShareAspectRatio r);  // "r9x16", …
std::string_view nameOf(ShareCardKind k);     // "memo", …
// The message key of a template's label ("share_template_white").
std::string_view labelKeyOf(ShareTemplate t);
// "9:16", "4:5", "1:1".
std::string_view labelOf(ShareAspectRatio r);
// "ShareTemplate.white", "ShareAspectRatio.r4x5", "ShareCardKind.memo".
std::string toString(ShareTemplate t);
std::string toString(ShareAspectRatio r);
std::string toString(ShareCardKind k);

struct LogicalSize {
  double width;
  double height;
  friend bool operator==(const LogicalSize&, const LogicalSize&) = default;
};

// 360 wide; 360 / 0.5625, 360 / 0.8 or 360 high.
LogicalSize logicalSize(ShareAspectRatio r);

// The composer's choices; changed only through copyWith.
struct ShareOptions {
  ShareTemplate templ = ShareTemplate::white;
  ShareAspectRatio ratio = ShareAspectRatio::r4x5;
  bool showDate = true;
  bool showTags = true;
  bool showWatermark = true;
  bool darkDataCard = false;
  bool showAnnotations = false;

  // Each field given replaces the current one.
  struct Changes {
    std::optional<ShareTemplate> templ = std::nullopt;
    std::optional<ShareAspectRatio> ratio = std::nullopt;
    std::optional<bool> showDate = std::nullopt;
    std::optional<bool> showTags = std::nullopt;
    std::optional<bool> showWatermark = std::nullopt;
    std::optional<bool> darkDataCard = std::nullopt;
    std::optional<bool> showAnnotations = std::nullopt;
  };
  ShareOptions copyWith(const Changes& changes) const;
  ShareOptions copyWith() const { return *this; }

  friend bool operator==(const ShareOptions&, const ShareOptions&) = default;
};

// The text of a memo card.
struct ShareMemoContent {
  std::u16string body;
  std::vector<std::u16string> tags;  // bodies as written, without '#', each tag once

  // From a dot's raw content; `stripTags` takes the tags out of the body.
  static ShareMemoContent fromRaw(std::u16string_view raw, bool stripTags);
};

}  // namespace velmor::share
