#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>
#include <functional>

namespace orvane::planning {

// Paints a leading view (a glyph or an image) in a colour at a size in pixels.
using LeadingViewBuilder = std::function<QPixmap(const QColor& colour, int size)>;

// The button of an option selector: the leading view or icon, the text and a
// drop-down chevron in a rounded surface box; the placeholder style dims the
// text. A click runs the toggle action, which opens or closes the menu.
class OptionAnchorButton : public QAbstractButton {
 public:
  OptionAnchorButton(QString text, std::function<void()> onToggle, QString icon, LeadingViewBuilder leading,
                     bool placeholder, QWidget* parent = nullptr);

  void setContent(QString text, QString icon, LeadingViewBuilder leading, bool placeholder);
  bool isPlaceholder() const { return placeholder_; }
  QString iconName() const { return icon_; }
  bool hasLeadingView() const { return static_cast<bool>(leading_); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  LeadingViewBuilder leading_;
  bool placeholder_ = false;
};

}  // namespace orvane::planning
