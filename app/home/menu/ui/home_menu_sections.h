#pragma once

#include <QWidget>
#include <vector>

namespace orvane::home {

class HomeMenuSection;

// The seven sections of the home menu in order (learn, library, explore,
// planning, shooting, cards, general), built under `parent`, which must
// already stand in the menu.
std::vector<HomeMenuSection*> buildHomeMenuSections(QWidget* parent);

// The footer links: the release notes and the privacy policy.
QWidget* buildHomeMenuFooter(QWidget* parent);

// The route name of the release notes page.
inline constexpr const char* kReleaseHistoryRouteName = "ReleaseHistoryPage";

}  // namespace orvane::home
