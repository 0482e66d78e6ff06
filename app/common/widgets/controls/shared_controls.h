#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "common/widgets/controls/box_decoration.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/theme.h"

class QBoxLayout;
class QLayoutItem;
class QLineEdit;

namespace orvane::platform::ui {
class Navigator;
}

namespace orvane::common::inline widgets {

class GlassChromePanel;

// The shadow under floating panels: black 44 % at (0, 4) blur 12 on a dark
// palette, black 16 % at (0, 3) blur 8 on a light one.
platform::ui::BoxShadow panelShadow(platform::ui::Brightness brightness);

// The panel box: surface fill (accent at 14 % over surface when highlighted),
// a 1 px border (accent when highlighted), the radii, the panel shadow.
BoxDecoration panelDecoration(const platform::ui::ThemeColors& colors, platform::ui::CornerRadii radii,
                              bool highlighted = false);

// A 42 × 42 round button with a glass body: an icon (Material name) or a
// short text in the foreground colour. The body is the background colour when
// given, else surface when selected, else surfaceAlt at 72 %; its border black
// at 12 % with a background colour, else the border colour (72 % unless
// selected). While the button is shown, a change of look (selection, colours,
// theme) moves its fill, border and foreground linearly from the look on
// screen to the new one over kLookChange, on the animation clock.
class RoundIconButton : public QAbstractButton {
 public:
  static constexpr int kSize = 42;
  static constexpr std::chrono::milliseconds kLookChange{200};

  struct Style {
    bool selected = false;
    std::optional<QColor> background{};
    std::optional<QColor> foreground{};  // none: the theme's text colour
    QString tooltip{};
    int iconSize = 20;
  };

  // `icon` is a Material icon name; `text` shows when the icon is empty.
  RoundIconButton(std::string icon, std::function<void()> onPressed, Style style, QWidget* parent = nullptr,
                  QString text = {});

  void setSelected(bool selected);
  bool isSelected() const { return style_.selected; }
  // Replaces the background and foreground colours (none: the defaults).
  void setColors(std::optional<QColor> background, std::optional<QColor> foreground);
  // The body's decoration for the current theme and state: where a change of
  // look ends.
  BoxDecoration bodyDecoration() const;
  QColor foregroundColor() const;
  // The look on screen now: during a change, between the old and the new.
  const BoxDecoration& shownDecoration() const;
  QColor shownForeground() const;
  QSize sizeHint() const override { return QSize(kSize, kSize); }
  // Paints the press ink and the icon or text over the body.
  void paintFace(QPainter& painter) const;

 protected:
  // The button's look is its glass body and the face on it.
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The colours that change with the look.
  struct Look {
    QColor fill;
    QColor border;
    QColor foreground;
    bool operator==(const Look&) const = default;
  };
  Look targetLook() const;
  void restyle();
  void showLook();

  std::string icon_;
  Style style_;
  GlassChromePanel* body_ = nullptr;
  // The look moves from `from_` to `to_` as lookChange_ runs from 0 to 1;
  // they are equal when the look is settled.
  Look from_;
  Look to_;
  platform::ui::Animation lookChange_{platform::ui::Motion{kLookChange, platform::ui::curves::linear}};
  platform::ListenerHandle lookListener_;
};

// The toolbar of round icon buttons: a glass panel with the panel decoration of
// radius 21, 42 thick, vertical unless asked otherwise. Buttons go in with
// addButton.
class GlassToolbar : public QWidget {
 public:
  explicit GlassToolbar(Qt::Orientation direction = Qt::Vertical, QWidget* parent = nullptr);
  void addButton(QWidget* button);
  GlassChromePanel* panel() const { return panel_; }

 private:
  GlassChromePanel* panel_;
  QBoxLayout* layout_;
};

// The back button of a page: none when there is no navigator or it cannot
// pop; else a round chevron button (8 px padding on its left, in a returned
// holder) that pops the navigator when its route allows.
QWidget* buildBackButton(platform::ui::Navigator* navigator, QWidget* parent = nullptr);

// True when fewer than two items are not spacers (an absent list is empty).
bool hasAtMostOneNonSpacer(std::optional<std::span<QLayoutItem* const>> items);

// A rounded card: the child in a tool-card frame (padded 12; inside a tool
// card that is not ready, 30 at the top under its stage badge) on a
// surface-coloured glass panel of radius 20, with the card margin (4) around
// it and 14 more above.
QWidget* buildRoundedCard(QWidget* child, QWidget* parent = nullptr);

// A 26 × 26 close button (icon 14, text colour, tooltip "action_clear") beside
// an optional label (dim, 1.15 × base, weight 600), padded on the right.
// Pressing: nothing when clear is not shown; else onPress when given; else the
// field is emptied and afterClear runs.
class ClearButtonRow : public QWidget {
 public:
  struct Options {
    QString label{};
    bool clearShown = true;
    std::function<void()> onPress{};
    std::function<void()> afterClear{};
    int rightPadding = 12;
  };
  ClearButtonRow(QLineEdit* field, Options options, QWidget* parent = nullptr);
  QAbstractButton* clearButton() const { return button_; }

 private:
  QAbstractButton* button_;
};

// Adds the clear button to `field`'s trailing edge; after a clear, onChanged
// is told the empty text.
void withClearButtonDecoration(QLineEdit* field, bool clearShown = true,
                               std::function<void(const QString&)> onChanged = {});

}  // namespace orvane::common::widgets
