#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmor::app {

// The parts of a link of the app's own schemes ("velmor", "dovirizidi").
// QUrl is not used for these links: it rejects a host such as "id=ABC" and
// keeps "+" in query values, while the links need both as the phone's URL
// parser reads them. Texts are UTF-8.
//
//   scheme ":" [ "//" authority ] path [ "?" query ] [ "#" fragment ]
//
// parse() never fails: a text without a valid scheme has an empty scheme and
// is all path (up to "?" and "#").
class AppUrl {
 public:
  static AppUrl parse(std::string_view text);

  // Lower-cased (ASCII); empty when the text has no valid scheme.
  const std::string& scheme() const { return scheme_; }
  bool hasAuthority() const { return hasAuthority_; }
  // The authority as written ("user@host:port"); empty without one.
  const std::string& rawAuthority() const { return rawAuthority_; }
  // The host lower-cased (ASCII), without user information and port.
  const std::string& host() const { return host_; }
  // The host as written.
  const std::string& rawHost() const { return rawHost_; }
  // As written, percent escapes kept.
  const std::string& path() const { return path_; }
  bool hasQuery() const { return hasQuery_; }
  const std::string& rawQuery() const { return rawQuery_; }
  bool hasFragment() const { return hasFragment_; }
  const std::string& fragment() const { return fragment_; }
  // Everything after "scheme:" as written (for "x://id=ABC" that is "//id=ABC").
  const std::string& rawAfterScheme() const { return rawAfterScheme_; }

  // The query as form fields, in order: "&" separates fields, the first "="
  // separates name and value, "+" is a blank and percent escapes are decoded
  // as UTF-8. Fields with an empty name are skipped.
  const std::vector<std::pair<std::string, std::string>>& queryFields() const { return fields_; }
  // The value of a query field; the last one wins when a name repeats.
  std::optional<std::string> queryParameter(std::string_view name) const;

  // The normalised printed form: scheme and host lower-cased, the rest as
  // written ("DOVIRIZIDI://id=ABC?x" prints as "dovirizidi://id=abc?x").
  std::string toString() const;

  // Form decoding of one field: "+" is a blank, "%XY" the byte XY; a "%"
  // without two hex digits stays as it is, and bytes that are not UTF-8
  // become U+FFFD.
  static std::string decodeFormField(std::string_view text);

 private:
  std::string scheme_;
  bool hasAuthority_ = false;
  std::string rawAuthority_;
  std::string userInfo_;  // with its "@"
  std::string host_;
  std::string rawHost_;
  std::string port_;  // with its ":"
  std::string path_;
  bool hasQuery_ = false;
  std::string rawQuery_;
  bool hasFragment_ = false;
  std::string fragment_;
  std::string rawAfterScheme_;
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace velmor::app
