#pragma once

#include <QWidget>

namespace orvane::home {

// The page of a tool card whose feature this build of the application does
// not have: its icon-free notice "front_page_card_unavailable", centred.
// Built when first shown, in the view tree that provides its messages.
QWidget* cardUnavailableView();

}  // namespace orvane::home
