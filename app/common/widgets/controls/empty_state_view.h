#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

class QPushButton;

namespace orvane::common::inline widgets {

// What a list shows instead of rows: a centred column with the icon (42 px,
// muted), 10 px below it the text at 1.15 times the base size, and, when
// given, 4 px lower a button.
class EmptyStateView : public QWidget {
 public:
  struct Action {
    QString label;
    std::function<void()> onPressed;
  };

  EmptyStateView(std::string iconName, const QString& text, std::optional<Action> action = std::nullopt,
                 QWidget* parent = nullptr);

  QPushButton* actionButton() const { return button_; }

 private:
  QPushButton* button_ = nullptr;
};

}  // namespace orvane::common::widgets
