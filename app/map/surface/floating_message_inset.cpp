/*
 * Feeds the map's bottom inset into the snack bar margins of a page. The margins are computed
 * afresh on each call from the current inset and window height, so an inset change only has to
 * trigger a new layout of the messages.
 */
#include "map/surface/floating_message_inset.h"

#include "map/state/home_map_obstructions.h"
#include "map/surface/core/floating_message_margins.h"
#include "platform/ui/scope.h"

namespace orvane::map {
namespace {

QMargins marginsFor(const QWidget* page, double panelHeight) {
  // A page that is already gone counts as a window of height 0.
  const double windowHeight = page != nullptr ? page->window()->height() : 0;
  const FloatingMessageMargins m = floatingMessageMargins(panelHeight, windowHeight);
  return {m.left, m.top, m.right, m.bottom};
}

}  // namespace

FloatingMessageInset::FloatingMessageInset(QWidget* page, HomeMapObstructions& obstructions)
    : page_(page), obstructions_(obstructions) {
  // A message outlives neither the page's margins nor the map's inset
  // reading: the function holds the page weakly.
  QPointer<QWidget> weakPage(page);
  HomeMapObstructions* source = &obstructions;
  scope_.margins = [weakPage, source] { return marginsFor(weakPage.data(), source->bottomInset().value()); };
  platform::ui::provideScope(page, &scope_);
  insetListener_ = obstructions_.bottomInset().addListener([this] {
    if (!page_) return;
    if (common::SnackBarMessenger* messenger = common::SnackBarMessenger::of(page_)) messenger->relayout();
  });
}

FloatingMessageInset::~FloatingMessageInset() {
  // The listener captures this object and the page's scope points at scope_, so both links are cut
  // before the members go.
  insetListener_.remove();
  if (page_) platform::ui::withdrawScope<common::SnackBarMargins>(page_);
}

QMargins FloatingMessageInset::margins() const { return marginsFor(page_.data(), obstructions_.bottomInset().value()); }

}  // namespace orvane::map
