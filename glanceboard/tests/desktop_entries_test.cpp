// The desktop entries of the app, the widgets, the New Dot control and the
// share window: every name and comment in every language of the app, and the
// widget kinds, the control and the share window named as their own string
// tables name them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dropquill/core/share_texts.h"
#include "glanceboard/core/widget_strings.h"

namespace velmor::glanceboard {
namespace {

// Group → key (with its locale, "Name[de]") → value.
using Entry = std::map<std::string, std::map<std::string, std::string>>;

// Parses a desktop entry file into groups and keys. Blank lines and lines starting with "#" are
// skipped, a "[...]" line starts a new group, and any other line holding "=" is split at its first
// "=", so the value may contain more. A key seen twice keeps its last value, and lines before the
// first group land under the empty group name. An unreadable file fails the test but yields an
// empty Entry.
Entry readEntry(const std::string& path) {
  Entry entry;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::string line, group;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      group = line.substr(1, line.size() - 2);
    } else if (const auto eq = line.find('='); eq != std::string::npos) {
      entry[group][line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return entry;
}

// Root of the source tree, given at build time; each path in kEntries is joined to it with "/".
const std::string kSource = VELMOR_SOURCE_DIR;
const std::vector<std::string> kEntries = {"host/share/velmor.desktop", "glanceboard/share/velmor-glanceboard.desktop",
                                           "glanceboard/share/velmor-new-dot.desktop",
                                           "dropquill/share/velmor-share.desktop"};

// The desktop's locale of each catalogue language: any Portuguese reads
// Brazilian and Chinese is Traditional in Taiwan, Hong Kong and Macao, as
// the app chooses.
const std::map<std::string, std::vector<std::string>> kDesktopLocales = {
    {"de", {"de"}},
    {"es", {"es"}},
    {"fr", {"fr"}},
    {"it", {"it"}},
    {"ja", {"ja"}},
    {"ko", {"ko"}},
    {"nl", {"nl"}},
    {"pl", {"pl"}},
    {"pt_BR", {"pt"}},
    {"ru", {"ru"}},
    {"tr", {"tr"}},
    {"zh", {"zh"}},
    {"zh_Hant", {"zh_TW", "zh_HK", "zh_MO"}},
};

// Every Name, GenericName and Comment that is not the bare app name must have a non-empty
// translation for each desktop locale. Traditional Chinese therefore needs three variants, and
// Brazilian Portuguese is checked under plain "pt".
TEST(DesktopEntriesTest, EveryNameAndCommentIsInEveryLanguage) {
  for (const std::string& file : kEntries) {
    for (const auto& [group, keys] : readEntry(kSource + "/" + file)) {
      for (const char* key : {"Name", "GenericName", "Comment"}) {
        const auto english = keys.find(key);
        if (english == keys.end() || english->second == "velmor") continue;
        for (const auto& [language, locales] : kDesktopLocales) {
          for (const std::string& locale : locales) {
            const auto text = keys.find(std::string(key) + "[" + locale + "]");
            EXPECT_TRUE(text != keys.end() && !text->second.empty())
                << file << " [" << group << "] " << key << "[" << locale << "]";
          }
        }
      }
    }
  }
}

// Compares localized values with the string tables. The desktop locale picks the key, but the
// lookup uses the catalogue language, so "Name[zh_HK]" is compared with the "zh_Hant" text. A
// missing group or key throws from at(), which fails the test.
TEST(DesktopEntriesTest, TheKindsTheControlAndTheShareWindowAreNamedAsInTheirTables) {
  const Entry widgets = readEntry(kSource + "/glanceboard/share/velmor-glanceboard.desktop");
  const Entry control = readEntry(kSource + "/glanceboard/share/velmor-new-dot.desktop");
  const Entry app = readEntry(kSource + "/host/share/velmor.desktop");
  const Entry share = readEntry(kSource + "/dropquill/share/velmor-share.desktop");
  EXPECT_EQ(control.at("Desktop Entry").at("Icon"), "velmor-new-dot");
  std::map<std::string, std::vector<std::string>> all = kDesktopLocales;
  // English is checked on the unlocalized keys: an empty locale makes key() return the bare name.
  all["en"] = {""};
  for (const auto& [language, locales] : all) {
    for (const std::string& locale : locales) {
      const auto key = [&](const char* name) {
        return locale.empty() ? std::string(name) : name + ("[" + locale + "]");
      };
      const auto text = [&language = language](std::string_view k) { return widgetText(k, language); };
      EXPECT_EQ(widgets.at("Desktop Entry").at(key("Comment")), text("widget_description")) << locale;
      // StartsWith lets each action's name carry more text after the shared heading; the two
      // lock-screen actions below are checked the same way against the app's name.
      for (const char* family : {"small", "medium", "large"})
        EXPECT_THAT(widgets.at(std::string("Desktop Action ") + family).at(key("Name")),
                    ::testing::StartsWith(text("previous_thoughts")))
            << locale;
      for (const char* family : {"circular", "rectangular"})
        EXPECT_THAT(widgets.at(std::string("Desktop Action ") + family).at(key("Name")),
                    ::testing::StartsWith(text("lock_widget_title")))
            << locale;
      EXPECT_EQ(control.at("Desktop Entry").at(key("Name")), text("control_new_dot_title")) << locale;
      EXPECT_EQ(control.at("Desktop Entry").at(key("Comment")), text("control_new_dot_description")) << locale;
      EXPECT_EQ(app.at("Desktop Action new-dot").at(key("Name")), text("intent_new_dot_title")) << locale;
      // The share window's GenericName comes from the dropquill tables, read through the same
      // extensionText lookup with the same catalogue language.
      EXPECT_EQ(share.at("Desktop Entry").at(key("GenericName")),
                extensionText(dropquill::shareTextTables(), "share_save_to_velmor", language))
          << locale;
    }
  }
}

}  // namespace
}  // namespace velmor::glanceboard
