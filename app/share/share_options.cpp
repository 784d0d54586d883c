/*
 * Maps the share composer's enums to colours, names, labels and card sizes, and turns a dot's raw
 * text into a card body plus a tag list with each tag once. Every name table below is indexed by
 * the enum's underlying value, so its order must follow the enum's declaration. fromRaw trims the
 * text, lets connect::Tags find the tags, and keeps the first spelling of each tag key. When
 * stripping, it cuts the tag spans out, tidies each line and folds runs of blank lines into one.
 */
#include "share/share_options.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/unicode_text.h"
#include "connect/tags.h"

namespace velmor::share {

// The opacity is clamped to 0..1, scaled to 0..255 and rounded, then put into the top byte; the
// colour's old alpha is dropped and its low 24 bits are kept. Example: 0.55 × 255 = 140.25, which
// rounds to 140 = 0x8C.
Argb withOpacity(Argb color, double opacity) {
  const auto alpha = static_cast<Argb>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0));
  return (alpha << 24) | (color & 0x00FFFFFFu);
}

// Each initializer list follows ShareTemplateColors' field order: frame, card, pillFill, pillText,
// meta, footer, text, annotationBar.
ShareTemplateColors colorsOf(ShareTemplate t) {
  constexpr Argb kBlue = 0xFF15BAF0;
  switch (t) {
    case ShareTemplate::white:
      return {0xFFF2F3F5, 0xFFFFFFFF, 0xFFF2F3F5, kBlue, 0xFF9CA3AD, 0xFFC7CDD6, kShareInk, withOpacity(kBlue, 0.75)};
    case ShareTemplate::dark:
      return {0xFF0E0F11, 0xFF191B1F, 0xFF0E0F11, kBlue, 0xFF6A727D, 0xFF454B54, 0xFFE6ECF5, withOpacity(kBlue, 0.75)};
    case ShareTemplate::blue:
      return {0xFFF2F3F5,
              0xFFD7E8FF,
              withOpacity(0xFFFFFFFF, 0.72),
              kBlue,
              withOpacity(kShareInk, 0.55),
              withOpacity(kShareInk, 0.32),
              kShareInk,
              withOpacity(kBlue, 0.75)};
    case ShareTemplate::brand:
      return {0xFFF2F3F5,
              0xFFFFD013,
              withOpacity(kShareInk, 0.1),
              kShareInk,
              withOpacity(kShareInk, 0.6),
              withOpacity(kShareInk, 0.4),
              kShareInk,
              withOpacity(kShareInk, 0.75)};
    case ShareTemplate::grey:
      return {0xFFFFFFFF, 0xFFF2F3F5, 0xFFFFFFFF, kBlue, 0xFF9CA3AD, 0xFFC7CDD6, kShareInk, withOpacity(kBlue, 0.75)};
  }
  // Reached only for a value that is none of the enumerators; such a value gets the white
  // template's colours.
  return colorsOf(ShareTemplate::white);
}

std::string_view nameOf(ShareTemplate t) {
  // A new template needs a matching entry at the same position here, in labelKeyOf and in
  // kAllTemplates.
  constexpr std::string_view names[] = {"white", "dark", "blue", "brand", "grey"};
  return names[static_cast<int>(t)];
}

std::string_view nameOf(ShareAspectRatio r) {
  constexpr std::string_view names[] = {"r9x16", "r4x5", "r1x1"};
  return names[static_cast<int>(r)];
}

std::string_view nameOf(ShareCardKind k) {
  constexpr std::string_view names[] = {"memo", "heatmap", "yearReview"};
  return names[static_cast<int>(k)];
}

std::string_view labelKeyOf(ShareTemplate t) {
  constexpr std::string_view keys[] = {"share_template_white", "share_template_dark", "share_template_blue",
                                       "share_template_brand", "share_template_grey"};
  return keys[static_cast<int>(t)];
}

std::string_view labelOf(ShareAspectRatio r) {
  constexpr std::string_view labels[] = {"9:16", "4:5", "1:1"};
  return labels[static_cast<int>(r)];
}

// The enum's type name, a dot, then nameOf; e.g. ShareAspectRatio::r4x5 gives
// "ShareAspectRatio.r4x5".
std::string toString(ShareTemplate t) { return "ShareTemplate." + std::string(nameOf(t)); }
std::string toString(ShareAspectRatio r) { return "ShareAspectRatio." + std::string(nameOf(r)); }
std::string toString(ShareCardKind k) { return "ShareCardKind." + std::string(nameOf(k)); }

LogicalSize logicalSize(ShareAspectRatio r) {
  // Width divided by height for each ratio. The height is 360 divided by it: 9:16 gives 360 /
  // 0.5625 = 640, 4:5 gives 450 and 1:1 gives 360.
  constexpr double factors[] = {0.5625, 0.8, 1.0};
  return {360.0, 360.0 / factors[static_cast<int>(r)]};
}

ShareOptions ShareOptions::copyWith(const Changes& c) const {
  // Works on a copy, so *this is left as it was; every field left unset in Changes keeps its
  // current value.
  ShareOptions next = *this;
  if (c.templ) next.templ = *c.templ;
  if (c.ratio) next.ratio = *c.ratio;
  if (c.showDate) next.showDate = *c.showDate;
  if (c.showTags) next.showTags = *c.showTags;
  if (c.showWatermark) next.showWatermark = *c.showWatermark;
  if (c.darkDataCard) next.darkDataCard = *c.darkDataCard;
  if (c.showAnnotations) next.showAnnotations = *c.showAnnotations;
  return next;
}

namespace {

bool isSpace16(char16_t unit) { return isUnicodeSpace(unit); }

// Returns an empty string for input that is all spaces, as isUnicodeSpace judges them.
std::u16string trim16(std::u16string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace16(text[begin])) ++begin;
  while (end > begin && isSpace16(text[end - 1])) --end;
  return std::u16string(text.substr(begin, end - begin));
}

// One line: every run of two or more spaces or tabs becomes one space; trimmed.
std::u16string tidyLine(std::u16string_view line) {
  std::u16string out;
  out.reserve(line.size());
  // A single space or tab is kept as it is, so a lone tab stays a tab; a run of two or more
  // becomes one space. Example: "a\tb\t\tc  d" becomes "a\tb c d".
  for (std::size_t i = 0; i < line.size();) {
    const char16_t c = line[i];
    if (c == u' ' || c == u'\t') {
      std::size_t j = i;
      while (j < line.size() && (line[j] == u' ' || line[j] == u'\t')) ++j;
      if (j - i >= 2) {
        out += u' ';
      } else {
        out += c;
      }
      i = j;
    } else {
      out += c;
      ++i;
    }
  }
  // Trimming removes any space or tab left at either end after the runs are folded.
  return trim16(out);
}

}  // namespace

ShareMemoContent ShareMemoContent::fromRaw(std::u16string_view raw, bool stripTags) {
  const std::u16string text = trim16(raw);
  const auto matches = connect::Tags::parse(std::u16string_view(text));
  // Without tags the trimmed text is returned even when stripTags is set, so runs of spaces inside
  // it stay.
  if (matches.empty()) return {text, {}};

  ShareMemoContent content;
  std::unordered_set<std::u16string> seen;
  for (const auto& m : matches) {
    // The set holds keys while the list holds the raw spelling, so a later tag with the same key
    // is skipped; the test shows that "#Foo" and "#foo" share a key.
    if (seen.insert(m.key).second) content.tags.push_back(m.raw);
  }
  if (!stripTags) {
    content.body = text;
    return content;
  }

  std::u16string stripped = text;
  // Erasing from the last match backwards leaves the start and end offsets of the earlier matches
  // pointing at the same text.
  for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
    stripped.erase(static_cast<std::size_t>(it->start), static_cast<std::size_t>(it->end - it->start));
  }
  std::vector<std::u16string> kept;
  std::size_t from = 0;
  // Takes every segment between newlines, including the one after the last newline. An empty line
  // adds one empty entry, and only after a non-empty one, so blank runs collapse to one and
  // leading blank lines vanish.
  for (;;) {
    const std::size_t nl = stripped.find(u'\n', from);
    const std::u16string line = tidyLine(
        std::u16string_view(stripped).substr(from, nl == std::u16string::npos ? std::u16string::npos : nl - from));
    if (!line.empty()) {
      kept.push_back(line);
    } else if (!kept.empty() && !kept.back().empty()) {
      kept.emplace_back();
    }
    if (nl == std::u16string::npos) break;
    from = nl + 1;
  }
  while (!kept.empty() && kept.back().empty()) kept.pop_back();
  std::u16string joined;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) joined += u'\n';
    joined += kept[i];
  }
  joined = trim16(joined);
  // When stripping leaves nothing, as with "#a #b", the body falls back to the trimmed text with
  // its tags in place.
  content.body = joined.empty() ? text : joined;
  return content;
}

}  // namespace velmor::share
