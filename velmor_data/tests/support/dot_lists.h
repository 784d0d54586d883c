#pragma once

// Lists of dots written as ids, for tests of code that follows a list from
// one version to the next: "b*" is the dot b with other content. With
// `shared`, a dot already made is reused (copies sharing their fields, as the
// store's patched lists deliver them); otherwise every dot is made anew.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "velmor_data/memo.h"

namespace velmor::testing {

class DotLists {
 public:
  explicit DotLists(bool shared) : shared_(shared) {}
  std::vector<Memo> make(const std::string& spec) {
    std::vector<Memo> out;
    std::istringstream in(spec);
    std::string token;
    while (in >> token) {
      const bool edited = token.back() == '*';
      const std::string id = edited ? token.substr(0, token.size() - 1) : token;
      auto it = made_.find(token);
      if (!shared_ || it == made_.end()) {
        it = made_.insert_or_assign(token, makeMemo(id, edited ? id + " edited" : id)).first;
      }
      out.push_back(it->second);
    }
    return out;
  }

 private:
  bool shared_;
  std::map<std::string, Memo> made_;
};

}  // namespace velmor::testing
