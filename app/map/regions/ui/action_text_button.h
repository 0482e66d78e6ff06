#pragma once

#include <QAbstractButton>
#include <functional>

namespace orvane::map {

// A dialog's or page's button with a text label, painted in the theme's
// colours: a plain text button (accent text), a filled one (accent ground,
// accent ink) or a bordered pill (accent text in a 1-pixel accent border).
class ActionTextButton : public QAbstractButton {
 public:
  enum class Kind { text, filled, bordered };

  ActionTextButton(QString label, Kind kind, std::function<void()> onPressed, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_;
};

}  // namespace orvane::map
