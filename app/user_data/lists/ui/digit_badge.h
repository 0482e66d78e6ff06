#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

namespace orvane::user_data {

// A count as a badge of fixed width: as wide as "888" in its style plus 24,
// at least 48 high; a longer count is scaled down to fit. In the accent
// colour and tappable when it has an action (a light accent ink under the
// pointer), else in the dim text colour.
class DigitBadge : public QWidget {

 public:
  DigitBadge(int count, std::function<void()> onTap = {}, std::optional<QString> tooltip = std::nullopt,
             QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The factor the count's text is drawn at (1 when it fits).
  double textScale() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QFont badgeFont() const;

  QString text_;
  std::function<void()> onTap_;
  bool hovered_ = false;
};

}  // namespace orvane::user_data
