#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "common/l10n/app_localizations.h"
#include "common/widgets/cards/tool_card_frame.h"

namespace orvane::home {

// How far a tool card's feature is released; alpha and internal cards never
// reach the front page.
using common::ReleaseStage;

// The photographer level a card is meant for; it splits the aurora personas.
enum class SkillLevel { basic, intermediate, advanced };

// One tool card: a tile of the front page and the page it opens.
struct ToolCardEntry {
  std::string id;  // snake case, "live_sun"
  // Builds the page the tile opens (owned by the caller).
  std::function<QWidget*()> page;
  std::string icon;  // Material icon name
  // The tile's title and its one-line description, from the cards messages.
  std::function<std::string(const common::AppLocalizations&)> title;
  std::function<std::string(const common::AppLocalizations&)> subtitle;
  ReleaseStage releaseStatus = ReleaseStage::ready;
  SkillLevel audienceLevel = SkillLevel::basic;
  // Whether the card can be offered now.
  std::function<bool()> isAvailable;
  // Always shown at the top of the front page, never in a card set.
  bool pinned = false;
};

}  // namespace orvane::home
