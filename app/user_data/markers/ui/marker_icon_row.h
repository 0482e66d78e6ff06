#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>
#include <optional>

class QLabel;

namespace orvane::user_data {

// The label of the icon row: without an id, "<Multiple values>" when the
// markers' icons differ, else the word "Category"; with an id, the icon's own
// name (the marker editor's, when it is there), else its category's label.
QString markerIconRowLabel(const QObject* messagesFrom, std::optional<int> iconId, bool mixed);

// A tappable row of the marker form: the icon at 30 (a category outline when
// there is no id), the label (markerIconRowLabel), a chevron. Its tap action
// opens the icon picker.
class MarkerIconRow : public QAbstractButton {
 public:
  static constexpr int kIconSize = 30;

  MarkerIconRow(std::optional<int> iconId, bool mixed, std::function<void()> onTap, QWidget* parent = nullptr);

  // Shows another icon (the picker's answer).
  void setIcon(std::optional<int> iconId, bool mixed);
  QLabel* iconView() const { return icon_; }
  QLabel* labelView() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* icon_ = nullptr;
  QLabel* label_ = nullptr;
};

}  // namespace orvane::user_data
