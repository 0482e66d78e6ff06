#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace orvane::user_data {

// A card a card page can share: its id (unique on the page), its name in the
// messages of a view, and the builder of its view.
struct ShareCard {
  std::string id{};
  std::function<QString(const QWidget* messagesFrom)> label{};
  std::function<QWidget*()> builder{};
};

}  // namespace orvane::user_data
