/*
 * Shows how a labelled choice button derives its text, highlight and ticked menu entry from one
 * value, and how a pick reaches the onChanged callback. The button is highlighted when its value
 * differs from the default, or from the first choice when no default is given.
 */
#include "map/overlays/sky_and_alignment/ui/labelled_choice_button.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

// The callback keeps the pointer to picked, so the vector must outlive the button.
LabelledChoiceButton::Params minutes(int value, std::optional<int> defaultValue, std::vector<int>* picked) {
  return {.choices = {10, 20, 50},
          .value = value,
          .defaultValue = defaultValue,
          .prefix = QStringLiteral("Step"),
          .label = [](int v) { return QString::number(v) + QStringLiteral(" min"); },
          .onChanged = [picked](int v) { picked->push_back(v); }};
}

TEST(LabelledChoiceButtonTest, TextHighlightAndMenuFollowTheValue) {
  std::vector<int> picked;
  QWidget parent;
  const struct {
    int value;
    std::optional<int> defaultValue;
    bool highlighted;
  } cases[] = {{10, std::nullopt, false}, {20, std::nullopt, true}, {20, 20, false}, {10, 20, true}};
  for (const auto& c : cases) {
    LabelledChoiceButton button(minutes(c.value, c.defaultValue, &picked), &parent);
    EXPECT_EQ(button.isHighlighted(), c.highlighted) << c.value;
    EXPECT_EQ(button.text(), QStringLiteral("Step: ") + QString::number(c.value) + QStringLiteral(" min"));
    const auto entries = button.menuEntries();
    ASSERT_EQ(entries.size(), 3u);
    // The space ends the number, so a value is matched whole and exactly one of the three entries
    // is ticked.
    for (const auto& entry : entries) EXPECT_EQ(entry.checked, entry.text.startsWith(QString::number(c.value) + " "));
  }
}

TEST(LabelledChoiceButtonTest, ADisabledButtonDoesNotReact) {
  std::vector<int> picked;
  QWidget parent;
  LabelledChoiceButton button(minutes(10, std::nullopt, &picked), &parent);
  button.choose(50);
  button.setEnabled(false);
  button.choose(20);
  EXPECT_EQ(picked, std::vector<int>{50});
  auto params = minutes(10, std::nullopt, &picked);
  // Without a prefix the colon goes too.
  params.prefix.clear();
  EXPECT_EQ(LabelledChoiceButton(params, &parent).text(), QStringLiteral("10 min"));
}

}  // namespace
}  // namespace orvane::map
