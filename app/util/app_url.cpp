/*
 * Parses the app's links in one left-to-right pass: parse takes off a valid scheme, then the
 * fragment at the first "#", then the query at the first "?", then an authority after a leading
 * "//", and what is left is the path. The query is then split into form fields by decodeFormField,
 * which also repairs bytes that are not UTF-8. queryParameter and toString only read what parse
 * stored, so an AppUrl does not change after parse returns.
 */
#include "util/app_url.h"

#include <unicode/unistr.h>

#include "base/unicode_text.h"

namespace velmor::app {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digit's value from 0 to 15, or -1 for any other character, which decodeFormField takes as
// "not an escape".
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of a valid scheme ending at the first ":", or 0 when the text does
// not start with one (ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":").
std::size_t schemeLength(std::string_view text) {
  // A scheme must start with a letter and end at a colon: "a:" gives 1, while "1a:x", "ab" without
  // a colon and "a b:" all give 0.
  if (text.empty() || !isAlpha(text[0])) return 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return i;
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

}  // namespace

AppUrl AppUrl::parse(std::string_view text) {
  AppUrl url;
  std::string_view rest = text;
  // Only a valid scheme is cut off; in "id=ABC:x" the "=" comes before the colon, so the whole
  // text stays for the later steps and ends up as path.
  if (const std::size_t n = schemeLength(text); n > 0) {
    url.scheme_ = asciiLower(text.substr(0, n));
    rest = text.substr(n + 1);
  }
  url.rawAfterScheme_ = std::string(rest);

  // The fragment and the query end the reference.
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
    url.hasFragment_ = true;
    url.fragment_ = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  // The fragment was cut first, so a "?" after "#" belongs to the fragment: "a#b?c" has fragment
  // "b?c" and no query.
  if (const auto question = rest.find('?'); question != std::string_view::npos) {
    url.hasQuery_ = true;
    url.rawQuery_ = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }

  // The authority runs from "//" to the next "/"; with no "/" the whole rest is authority and the
  // path is empty.
  if (rest.substr(0, 2) == "//") {
    url.hasAuthority_ = true;
    rest = rest.substr(2);
    const auto slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    url.rawAuthority_ = std::string(authority);

    // The last "@" splits user information from host, so "a@b@host" keeps "a@b@" as user
    // information.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
      url.userInfo_ = std::string(authority.substr(0, at + 1));
      authority = authority.substr(at + 1);
    }
    // A port is the digits after the last ":" outside an IPv6 literal.
    const auto colon = authority.rfind(':');
    const auto bracket = authority.rfind(']');
    // A colon before the last "]" is inside an IPv6 literal: "[::1]" has no port, "[::1]:80" has
    // ":80". An empty tail passes the digit test, so "host:" gets port ":" and host "host".
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
      const std::string_view port = authority.substr(colon + 1);
      bool digits = true;
      for (char c : port) digits = digits && isDigit(c);
      if (digits) {
        url.port_ = std::string(authority.substr(colon));
        authority = authority.substr(0, colon);
      }
    }
    url.rawHost_ = std::string(authority);
    url.host_ = asciiLower(authority);
  }
  url.path_ = std::string(rest);

  // Example: "a=1&b=x+y&=z&c" gives (a, "1"), (b, "x y") and (c, ""); "=z" has an empty name and
  // is dropped, as is the empty field after a trailing "&".
  if (url.hasQuery_) {
    std::string_view query = url.rawQuery_;
    while (true) {
      const auto amp = query.find('&');
      const std::string_view field = query.substr(0, amp);
      const auto eq = field.find('=');
      std::string name = decodeFormField(field.substr(0, eq));
      std::string value = eq == std::string_view::npos ? std::string{} : decodeFormField(field.substr(eq + 1));
      if (!name.empty()) url.fields_.emplace_back(std::move(name), std::move(value));
      if (amp == std::string_view::npos) break;
      query = query.substr(amp + 1);
    }
  }
  return url;
}

// The loop never stops early, so each later field with the same name overwrites the earlier match.
std::optional<std::string> AppUrl::queryParameter(std::string_view name) const {
  std::optional<std::string> found;
  for (const auto& [key, value] : fields_) {
    if (key == name) found = value;
  }
  return found;
}

// Only scheme and host are the lower-cased copies; user information, port, path, query and
// fragment go back as parsed. A text with no scheme prints without ":".
std::string AppUrl::toString() const {
  std::string out;
  if (!scheme_.empty()) out += scheme_ + ":";
  if (hasAuthority_) out += "//" + userInfo_ + host_ + port_;
  out += path_;
  if (hasQuery_) out += "?" + rawQuery_;
  if (hasFragment_) out += "#" + fragment_;
  return out;
}

std::string AppUrl::decodeFormField(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      bytes += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      bytes += c;
    }
  }
  if (isValidUtf8(bytes)) return bytes;
  // Escapes that do not form UTF-8 (say "%FF") become U+FFFD, as they would
  // in any text the screens show.
  std::string repaired;
  icu::UnicodeString::fromUTF8(bytes).toUTF8String(repaired);
  return repaired;
}

}  // namespace velmor::app
