#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/widgets/controls/box_decoration.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/theme.h"

class QBoxLayout;
class QLayoutItem;
class QLineEdit;
class QPainter;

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
// radius 21, 42 thick, vertical unless asked otherwise, `gap` pixels between
// two buttons. Buttons go in with addButton.
class GlassToolbar : public QWidget {
 public:
  explicit GlassToolbar(Qt::Orientation direction = Qt::Vertical, QWidget* parent = nullptr, int gap = 0);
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

// withClearButtonDecoration whose button shows only while the field holds
// text; answers the button's row.
ClearButtonRow* withClearButtonWhileText(QLineEdit* field, std::function<void(const QString&)> onChanged = {});

// The 44 × 44 rounded square beside a number field that opens its presets:
// surfaceAlt with a 1 px border outline (radius 12) and a list icon in accent.
class PresetListButton : public QAbstractButton {
 public:
  static constexpr int kSize = 44;
  explicit PresetListButton(std::function<void()> onTap, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(kSize, kSize); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A value text. With onTap it sits in a rounded (radius 6) area with a small
// inset that shows hover and press and calls onTap; only then does the
// tooltip show.
class TappableValueText : public QWidget {
 public:
  struct Params {
    QString text{};
    std::optional<QFont> style{};  // none: the theme's base font
    QColor colour{};         // invalid: the theme's text colour
    std::function<void()> onTap{};
    std::optional<QString> tooltip{};
  };
  explicit TappableValueText(Params params, QWidget* parent = nullptr);
  bool isTappable() const { return static_cast<bool>(onTap_); }
  QString text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QFont font() const;

  QString text_;
  std::optional<QFont> font_;
  QColor colour_;
  std::function<void()> onTap_;
  bool pressed_ = false;
};

// A 33 px pill (border at 50 %, radius 12): the icon in dimText, the label and
// value joined by a space (weight 600, one line, elided), then the trailing
// icon in accent. With onTap it is a button with clipped ink and a hover
// tooltip.
class InfoPill : public QWidget {
 public:
  static constexpr int kHeight = 33;
  struct Params {
    QString value{};
    std::optional<QString> label{};
    std::string icon{};
    std::string trailingIcon{};
    std::function<void()> onTap{};
    std::optional<QString> tooltip{};
  };
  explicit InfoPill(Params params, QWidget* parent = nullptr);
  // The text the pill shows before eliding.
  QString shownText() const;
  bool isTappable() const { return static_cast<bool>(params_.onTap); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int rightInset() const { return params_.trailingIcon.empty() ? 12 : 6; }

  Params params_;
  bool pressed_ = false;
};

// One line of a TipChecklist: its advice and an optional control after it.
struct TipChecklistItem {
  QString text;
  QWidget* trailing = nullptr;  // taken over by the list
};

// Lines of advice top to bottom, 8 px apart: a 15 px check-circle outline in
// dimText, the wrapping text (0.85 × base, text colour) and the trailing
// control 8 px after it.
class TipChecklist : public QWidget {
 public:
  explicit TipChecklist(std::vector<TipChecklistItem> items, QWidget* parent = nullptr);
};

// The soft light under the pointer while a number field is dragged: a 36 px
// strip centred on x, filled with a radial gradient of accent (60 %, 18 % at
// 0.55, 0 %), clipped to radius 12. It fades in and out linearly over 160 ms
// and lets pointers pass through.
class DragGlow : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kFade{160};
  static constexpr double kStripWidth = 36.0;
  explicit DragGlow(QWidget* parent = nullptr);
  void setVisibleGlow(bool visible);
  void setX(double x);
  double x() const { return x_; }
  double opacity() const { return fade_.value(); }
  // The strip painted for a box of `size` (left edge x − 18, full height).
  QRectF strip(QSizeF size) const { return QRectF(x_ - kStripWidth / 2.0, 0.0, kStripWidth, size.height()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double x_ = 0.0;
  bool shown_ = false;
  platform::ui::Animation fade_{platform::ui::Motion{kFade, platform::ui::curves::linear}};
  platform::ListenerHandle fadeListener_;
};

// One entry of the value wheel, painted centred in its slot: at `opacity`,
// zoomed by `scale`; the label one line and never cut (selected: accent,
// weight 800, base × 1.85 × labelScale; else dimText, 600, × 1.3); a
// non-empty subtitle below it in upper case (dimText, 700, 0.6 × base). The
// wheel owns the slot, which is the entry's hit area for onTap.
struct WheelItem {
  static constexpr double kSelectedFactor = 1.85;
  static constexpr double kSideFactor = 1.3;
  static constexpr double kSubtitleFactor = 0.6;

  QString label{};
  QString subtitle{};
  bool selected = false;
  double opacity = 1.0;
  double scale = 1.0;
  double labelScale = 1.0;
  std::function<void()> onTap{};

  // Paints the entry centred at `centre`; `textScale` is the page's text scaling.
  void paint(QPainter& painter, QPointF centre, const platform::ui::Theme& theme, double textScale = 1.0) const;
  QFont labelFont(const platform::ui::Theme& theme, double textScale = 1.0) const;
};

// The link and remove buttons of a saved device: two 40 × 40 icon buttons.
// The link button (absent when hidden) shows a link icon in accent with the
// disconnect tooltip when linked, else a broken link in dimText with the
// connect tooltip; the remove button a delete outline in statusBad.
class LinkRemoveActions : public QWidget {
 public:
  struct Params {
    bool linked = false;
    bool hidden = false;
    std::function<void()> onLink{};
    std::function<void()> onRemove{};
    QString connectTooltip{};     // callers pass "text_connect"
    QString disconnectTooltip{};  // callers pass "text_disconnect"
    QString removeTooltip{};      // callers pass "text_remove"
  };
  explicit LinkRemoveActions(Params params, QWidget* parent = nullptr);
  // The link button (null when hidden) and the remove button.
  QWidget* linkButton() const { return link_; }
  QAbstractButton* removeButton() const { return remove_; }

 private:
  QWidget* link_ = nullptr;
  QAbstractButton* remove_ = nullptr;
};

}  // namespace orvane::common::widgets
