#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace orvane::common::inline widgets {
class GlassChromePanel;
}

namespace orvane::home {

// What a rail button shows: a Material icon (`icon`, 20 px) or, without one,
// a short text; in `colour`, else the glass foreground colour.
struct RailFace {
  std::string icon{};
  QString text{};
  std::optional<QColor> colour{};
  // Text weight (CSS style) and letter spacing, logical pixels.
  int textWeight = 700;
  double letterSpacing = 0;
  // Moves the icon down, logical pixels (toolbar buttons).
  double iconOffset = 0;
  // The pin buttons' look: the icon at 17 px over a small arrow (14 px, in a
  // box 9 px high) pointing down, or up with arrowUp.
  bool arrow = false;
  bool arrowUp = false;
};

// Paints a RailFace centred in its rectangle.
class RailFaceView : public QWidget {
 public:
  explicit RailFaceView(RailFace face, QWidget* parent = nullptr);
  void setFace(RailFace face);
  const RailFace& face() const { return face_; }
  // The colour the face is drawn in now.
  QColor shownColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RailFace face_;
};

// The rail's glass button: a cell 42 wide and `height` high on the panel
// decoration without its border, rounded by half of min(height, 42), with a
// content view centred on it, a press highlight of the foreground colour at
// 10 % and the label as tooltip and accessible name. The menu button, the
// search button, the VR cell and the collapse toggle are glass buttons.
class GlassRailButton : public QAbstractButton {
 public:
  static constexpr int kWidth = 42;

  // `content` is taken; it ignores the mouse so that presses reach the button.
  GlassRailButton(QWidget* content, QString label, std::function<void()> onPressed, int height = kWidth,
                  QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  void setLabel(QString label);
  QWidget* content() const { return content_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void restyle();

  QString label_;
  common::GlassChromePanel* body_;
  QWidget* ink_;
  QWidget* content_;
};

// The press and hover highlight of a rail button: the foreground colour at
// 10 % over the whole cell while the button is hovered or held. Lies between
// the button's body and its content and follows the button's pointer events.
class RailPressInk : public QWidget {
 public:
  explicit RailPressInk(QAbstractButton* button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractButton* button_;
};

// A glass button whose content is the face of `icon`.
GlassRailButton* glassIconButton(const std::string& icon, QString label, std::function<void()> onPressed,
                                 int height = GlassRailButton::kWidth, QWidget* parent = nullptr);

// The face of a glass button made by glassIconButton, or nullptr.
RailFaceView* railFaceOf(const QAbstractButton* button);

}  // namespace orvane::home
