#pragma once

// Dots shaped like a user's store, for the benchmarks: texts from a few words
// to a few hundred characters (about 130 on average, some over several
// lines), zero to three tags from a few dozen, accents and now and then an
// emoji; about 1 % pinned; about 8 % annotations, each on an earlier root dot
// (most roots have none, a few have many); about 5 % in the Trash, each moved
// there a few days after it was written; written over four years, more of
// them in recent months. The same seed makes the same store (relative to the
// day it is made: the Trash keeps a dot 30 days, so its dots are recent).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmor::bench {

struct RealisticDot {
  std::string id;
  long long created = 0;  // microseconds since the epoch
  long long updated = 0;
  std::string content;
  std::optional<long long> pinnedAt;
  std::optional<long long> deletedAt;
  std::optional<std::string> parentId;
};

// splitmix64: the same numbers from a seed on every platform and library.
class BenchRandom {
 public:
  explicit BenchRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(unit() * static_cast<double>(n)); }
  bool chance(double p) { return unit() < p; }

 private:
  std::uint64_t state_;
};

namespace realistic {

constexpr long long kDay = 86400LL * 1000000;

inline const std::vector<std::string>& words() {
  static const std::vector<std::string> w = {
      "the",     "a",        "idea",      "meeting", "tomorrow", "café",     "remember", "call",   "about",
      "project", "book",     "chapter",   "naïve",   "façade",   "Zürich",   "über",     "señor",  "jalapeño",
      "crème",   "brûlée",   "Ålesund",   "déjà",    "vu",       "garden",   "should",   "maybe",  "write",
      "notes",   "on",       "the",       "train",   "why",      "not",      "try",      "again",  "with",
      "less",    "sugar",    "morning",   "run",     "felt",     "good",     "quote",    "from",   "Łódź",
      "piñata",  "résumé",   "coöperate", "smörgås", "and",      "then",     "later",    "we",     "talked",
      "for",     "hours",    "kitchen",   "window",  "light",    "rain",     "again",    "list",   "buy",
      "milk",    "bread",    "olives",    "send",    "invoice",  "before",   "Friday",   "think",  "about",
      "moving",  "desk",     "closer",    "to",      "the",      "sunlight", "read",     "slowly", "everything",
      "matters", "question", "is",        "whether", "it",       "scales",   "keep",     "simple", "Müller",
      "said",    "so",       "too",       "Ærø",     "fjord",    "naïveté",  "über",     "cliché", "soirée"};
  return w;
}

inline const std::vector<std::string>& tags() {
  static const std::vector<std::string> t = {
      "#idea",    "#work",    "#book",   "#todo",    "#café",    "#travel", "#reading",   "#recipe",
      "#music",   "#family",  "#health", "#run",     "#quote",   "#film",   "#garden",    "#money",
      "#dream",   "#project", "#über",   "#journal", "#shop",    "#code",   "#writing",   "#art",
      "#friends", "#home",    "#learn",  "#plan",    "#weekend", "#photo",  "#poetry",    "#science",
      "#sleep",   "#kids",    "#food",   "#meeting", "#Zürich",  "#naïve",  "#gratitude", "#question"};
  return t;
}

inline const std::vector<std::string>& emoji() {
  static const std::vector<std::string> e = {"🙂", "🎉", "☕", "🌱", "📚", "✨", "🚲", "❤️"};
  return e;
}

// A text of about `length` bytes of words, sentences ended by full stops,
// now and then a line break between them.
inline std::string text(BenchRandom& r, std::size_t length) {
  const auto& w = words();
  std::string out;
  bool sentenceStart = true;
  const bool lines = length > 80 && r.chance(0.3);
  while (out.size() < length) {
    std::string word = w[r.below(w.size())];
    if (sentenceStart && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
    if (!out.empty() && out.back() != '\n') out += ' ';
    out += word;
    sentenceStart = false;
    if (r.chance(0.12)) {
      out += '.';
      sentenceStart = true;
      if (lines && r.chance(0.5)) out += r.chance(0.3) ? "\n\n" : "\n";
    }
  }
  if (!sentenceStart) out += '.';
  return out;
}

// Mostly short to middling, a fifth long: about 130 bytes on average.
inline std::size_t length(BenchRandom& r) {
  const double u = r.unit();
  if (u < 0.4) return 12 + r.below(48);
  if (u < 0.8) return 60 + r.below(140);
  return 200 + r.below(250);
}

// Zero to three tags, the first of the list far more often than the last.
inline void addTags(BenchRandom& r, std::string& content) {
  const double u = r.unit();
  const int count = u < 0.35 ? 0 : u < 0.7 ? 1 : u < 0.9 ? 2 : 3;
  const auto& t = tags();
  for (int i = 0; i < count; ++i) {
    const double v = r.unit();
    const std::string& tag = t[static_cast<std::size_t>(v * v * static_cast<double>(t.size()))];
    if (r.chance(0.3)) {
      // Inside the text, after its first word.
      const std::size_t space = content.find(' ');
      if (space != std::string::npos) {
        content.insert(space + 1, tag + " ");
        continue;
      }
    }
    content += ' ';
    content += tag;
  }
}

inline std::string uuidText(BenchRandom& r) {
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    id += hex[r.below(16)];
  }
  return id;
}

}  // namespace realistic

// `count` dots (annotations and dots in the Trash among them), oldest first,
// the newest before `now` (microseconds since the epoch).
inline std::vector<RealisticDot> realisticDots(int count, long long now, std::uint64_t seed = 43) {
  using namespace realistic;
  BenchRandom r(seed);
  const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  constexpr long long kSpan = 4 * 365 * kDay;
  // The age of a dot is span * u², so the recent months hold more dots.
  std::vector<long long> times(n);
  for (auto& t : times) {
    const double u = r.unit();
    t = now - kDay / 2 - static_cast<long long>(u * u * static_cast<double>(kSpan));
  }
  std::sort(times.begin(), times.end());
  std::vector<RealisticDot> dots(n);
  for (std::size_t i = 0; i < n; ++i) {
    RealisticDot& d = dots[i];
    d.id = uuidText(r);
    d.created = times[i] + static_cast<long long>(i);  // no two alike
    d.updated = r.chance(0.05) ? std::min(now - 1, d.created + static_cast<long long>(r.below(40)) * kDay) : d.created;
    d.content = text(r, length(r));
    addTags(r, d.content);
    if (r.chance(0.02)) d.content += ' ' + emoji()[r.below(emoji().size())];
  }
  // The Trash: a twentieth of all dots, among those of the last 26 days (an
  // older one would have left the Trash for good), each moved there one to
  // three days after it was written.
  std::vector<std::size_t> recent;
  for (std::size_t i = 0; i < n; ++i) {
    if (dots[i].created > now - 26 * kDay && dots[i].created < now - kDay) recent.push_back(i);
  }
  for (std::size_t want = std::min(recent.size(), n / 20); want > 0; --want) {
    const std::size_t k = r.below(recent.size());
    RealisticDot& d = dots[recent[k]];
    d.deletedAt = std::min(now - 1, d.created + kDay + static_cast<long long>(r.below(2 * 24)) * (kDay / 24));
    recent[k] = recent.back();
    recent.pop_back();
  }
  // Annotations: about 8 %, each on an earlier root outside the Trash. A
  // third go to the few roots that gather many (one in a thousand roots),
  // the rest to one of the few hundred roots before them.
  std::vector<std::size_t> roots;
  std::vector<std::size_t> gathering;
  for (std::size_t i = 0; i < n; ++i) {
    RealisticDot& d = dots[i];
    const bool annotate = !roots.empty() && !d.deletedAt && r.chance(0.08);
    if (annotate) {
      const std::size_t root = !gathering.empty() && r.chance(0.33)
                                   ? gathering[gathering.size() - 1 - std::min(gathering.size() - 1, r.below(4))]
                                   : roots[roots.size() - 1 - std::min(roots.size() - 1, r.below(400))];
      d.parentId = dots[root].id;
      continue;
    }
    if (d.deletedAt) continue;
    roots.push_back(i);
    if (r.chance(0.001) || gathering.empty()) gathering.push_back(i);
  }
  // Pinned: one root in a hundred, pinned a while after it was written.
  for (std::size_t want = std::max<std::size_t>(1, n / 100); want > 0 && !roots.empty(); --want) {
    const std::size_t k = r.below(roots.size());
    RealisticDot& d = dots[roots[k]];
    d.pinnedAt = std::min(now - 1, d.created + static_cast<long long>(r.below(30)) * kDay);
    roots[k] = roots.back();
    roots.pop_back();
  }
  return dots;
}

}  // namespace velmor::bench
