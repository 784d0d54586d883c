/*
 * Builds both help texts from kUsage plus localized strings looked up by key through widgetText.
 * Each section is a command line followed by an indented localized title and description, all in
 * the same locale.
 */
#include "glanceboard/core/help_text.h"

#include "glanceboard/core/widget_strings.h"

namespace velmor::glanceboard {
namespace {

// "Add Dot" with its parameter named by its title: "Add <Text> to velmor".
std::string addDotLine(std::string_view locale) {
  // addDotSummary receives the parameter's localized title wrapped in angle brackets as its
  // placeholder.
  return widgetText("intent_add_dot_title", locale) + ": " +
         addDotSummary("<" + widgetText("intent_add_dot_text_title", locale) + ">", locale);
}

std::string named(std::string_view title, std::string_view description) {
  // For example, named("A", "B") gives "  A: B\n", with a two-space indent and a newline at the
  // end.
  return "  " + std::string(title) + ": " + std::string(description) + "\n";
}

}  // namespace

std::string programHelp(std::string_view locale) {
  const auto text = [&](std::string_view key) { return widgetText(key, locale); };
  std::string help(kUsage);
  // kUsage ends with a newline, so the leading "\n" puts a blank line before the sections.
  help += "\nwidget small|medium|large\n";
  help += named(text("previous_thoughts"), text("widget_description"));
  help += "widget circular|rectangular\n";
  help += named(text("lock_widget_title"), text("lock_widget_desc"));
  help += "intent new-dot\n  " + text("intent_new_dot_title") + "\n";
  // The Add Dot entry gets the same two-space indent, but its title and summary come from
  // addDotLine rather than named.
  help += "intent add-dot [--] [TEXT...]\n  " + addDotLine(locale) + "\n";
  help += "control run brisvander.velmor.control.newdot\n";
  help += named(text("control_new_dot_title"), text("control_new_dot_description"));
  return help;
}

std::string addDotHelp(std::string_view locale) {
  // This help prints its own usage line instead of kUsage and then names the parameter in angle
  // brackets followed by its description.
  return addDotLine(locale) + "\n\nusage: velmor-glanceboard intent add-dot [--] [TEXT...]\n\n  <" +
         widgetText("intent_add_dot_text_title", locale) + ">  " +
         widgetText("intent_add_dot_text_description", locale) + "\n";
}

}  // namespace velmor::glanceboard
