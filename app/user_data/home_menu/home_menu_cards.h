#pragma once

#include <string>
#include <vector>

class QWidget;

namespace orvane::user_data {

// One entry of the home menu's cards section: its identifier (also the name
// of its control for the feature tour), a Material icon name or, for the
// aurora, an image of the cards assets, and the key of its label.
struct HomeMenuCardEntry {
  std::string identifier{};
  std::string icon{};   // empty when `image` is set
  std::string image{};  // asset path of the cards package, or empty
  std::string labelKey{};
  bool cardsCatalogue = false;  // the label is a message of the cards catalogue

  bool operator==(const HomeMenuCardEntry&) const = default;
};

// The eight card entries, in the order the menu lists them.
std::vector<HomeMenuCardEntry> cardMenuEntries();

// Opens the card of `entry` from `context` through its opener; without one,
// says that the tool is not part of this version yet.
void openCardMenuEntry(const QWidget* context, const HomeMenuCardEntry& entry);

// The staff-only model-review entry: opens the model review page when the
// signed-in user is staff at the time of the tap; otherwise nothing happens.
void openModelReview(const QWidget* context);

}  // namespace orvane::user_data
