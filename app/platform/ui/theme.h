#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/brightness.h"

class QWidget;

namespace orvane::platform::ui {


// The generic colour roles every view paints with, in one list:
// X(role, default 0xAARRGGBB). They are what any widget needs (surfaces, texts,
// the accent with its ink and tints, the off state of a control, the status
// colours); an application keeps its own roles (sky bodies, traffic, dates) in
// its palette. The defaults are the application's first built-in palette; the
// palette presets and the user's own palette are copied in with Theme::setColors.
#define ORVANE_THEME_COLOR_ROLES(X)                           \
  X(background, 0xFF121626u)                                  \
  X(surface, 0xFF1E2438u)                                     \
  X(surfaceAlt, 0xFF28304Au)                                  \
  X(border, 0xFF333B58u)                                      \
  X(text, 0xFFF3F5FBu)                                        \
  X(dimText, 0xFF9098B5u)                                     \
  X(accent, 0xFF3FE3B4u)                                      \
  X(accentInk, 0xFF06251Bu)    /* text drawn on accent */     \
  X(accentSoft, 0x263FE3B4u)   /* accent at a low alpha */    \
  X(accentBorder, 0x6B3FE3B4u) /* accent at a middle alpha */ \
  X(off, 0xFF2B3350u)          /* a control switched off */   \
  X(statusGood, 0xFF4CD964u)                                  \
  X(statusCaution, 0xFFFF9F0Au)                               \
  X(statusBad, 0xFFFF453Au)

// The colours of a theme, one member per generic role.
struct ThemeColors {
  Brightness brightness = Brightness::dark;
#define ORVANE_THEME_COLOR_MEMBER(role, argb) QColor role = QColor::fromRgba(argb);
  ORVANE_THEME_COLOR_ROLES(ORVANE_THEME_COLOR_MEMBER)
#undef ORVANE_THEME_COLOR_MEMBER

  bool operator==(const ThemeColors&) const = default;
};

// The one place colours and text sizes come from. The application theme
// (Theme::application()) is the default everywhere and also styles Qt's own
// widgets (application palette and font); a widget may provide another Theme
// as a scope for its subtree (provideScope). Text sizes are multiples of the
// base font size: textSize(0.85) for captions, textSize(1.15) for titles.
//
//   const Theme& theme = Theme::of(this);
//   painter.setPen(theme.colors().dimText);
//   painter.setFont(theme.font(0.85));
//
// A change notifies listeners; Theme::repaintOnChange(view) is the usual way
// for a view to follow it. UI thread only.
class Theme final : public Listenable {
 public:
  static constexpr double kDefaultBaseFontSize = 14.0;

  Theme() = default;
  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;

  // The application-wide theme; applies itself to QApplication on every change.
  static Theme& application();
  // The Theme provided nearest above `widget`, else the application theme.
  static Theme& of(const QWidget* widget);
  // Repaints `view` (or calls onChange instead) whenever the theme it sees
  // changes, for as long as the view lives. The view looks its theme up again
  // when it gets a new parent or is shown, and is told when that theme is
  // another one.
  static void repaintOnChange(QWidget* view, std::function<void()> onChange = {});

  const ThemeColors& colors() const { return colors_; }
  Brightness brightness() const { return colors_.brightness; }
  // Replaces the palette and notifies when it differs.
  void setColors(const ThemeColors& colors);

  // Body text size, logical pixels (14 unless set).
  double baseFontSize() const { return baseFontSize_; }
  // Sets the body text size (logical pixels, > 0) and notifies when it differs.
  void setBaseFontSize(double pixels);
  // factor x the base font size, logical pixels.
  double textSize(double factor = 1.0) const { return baseFontSize_ * factor; }

  // Font family of the views; empty means the application font's family.
  const QString& fontFamily() const { return fontFamily_; }
  void setFontFamily(const QString& family);
  // The view font at factor x the base size with a CSS-style weight (100-900).
  QFont font(double factor = 1.0, int weight = 400) const;

  // Grows by one with every change.
  int revision() const { return revision_; }

  ListenerHandle addListener(std::function<void()> listener) override;

 private:
  void changed();

  ThemeColors colors_;
  double baseFontSize_ = kDefaultBaseFontSize;
  QString fontFamily_;
  int revision_ = 0;
  ListenerList<> listeners_;
};

// `color` with its opacity replaced by `alpha` (0..1).
inline QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

}  // namespace orvane::platform::ui
