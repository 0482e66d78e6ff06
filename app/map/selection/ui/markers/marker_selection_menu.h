#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QAbstractButton;

namespace orvane::map {

// Which of the user's visible markers the select-all action takes.
enum class MarkerSelectionScope { icon, category, visible };

// The menu of the select-all action: the heading "Select All" and three
// entries, "All visible", "Same category" and "Same icon"; a tap hands its
// scope to `onChosen`.
class MarkerSelectionMenu : public QWidget {
 public:
  MarkerSelectionMenu(std::function<void(MarkerSelectionScope)> onChosen, const QWidget* messagesFrom = nullptr,
                      QWidget* parent = nullptr);
  QAbstractButton* entry(MarkerSelectionScope scope) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QAbstractButton* entries_[3] = {nullptr, nullptr, nullptr};
};

// Shows the menu as a dialog; completes with the chosen scope, none when dismissed.
QCoro::Task<std::optional<MarkerSelectionScope>> showMarkerSelectionMenu(const QWidget* context);

}  // namespace orvane::map
