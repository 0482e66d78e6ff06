#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::platform::ui {

enum class Brightness { dark, light };

// The palette every view paints with, by role (ARGB values as 0xAARRGGBB). The defaults are the
// application's first built-in palette; the palette presets and the user's own
// palette are copied in with Theme::setColors.
struct ThemeColors {
  Brightness brightness = Brightness::dark;
  QColor background = QColor::fromRgba(0xFF121626u);
  QColor surface = QColor::fromRgba(0xFF1E2438u);
  QColor surfaceAlt = QColor::fromRgba(0xFF28304Au);
  QColor border = QColor::fromRgba(0xFF333B58u);
  QColor text = QColor::fromRgba(0xFFF3F5FBu);
  QColor dimText = QColor::fromRgba(0xFF9098B5u);
  QColor accent = QColor::fromRgba(0xFF3FE3B4u);
  QColor accentInk = QColor::fromRgba(0xFF06251Bu);    // text drawn on accent
  QColor accentSoft = QColor::fromRgba(0x263FE3B4u);   // accent at a low alpha
  QColor accentBorder = QColor::fromRgba(0x6B3FE3B4u); // accent at a middle alpha
  QColor off = QColor::fromRgba(0xFF2B3350u);
  QColor sun = QColor::fromRgba(0xFFFF871Du);
  QColor moon = QColor::fromRgba(0xFF408CFFu);
  QColor milkyWayCore = QColor::fromRgba(0xFF2DAA2Du);
  QColor milkyWay = QColor::fromRgba(0xFF74712Du);
  QColor satellite = QColor::fromRgba(0xFF49E0FFu);
  QColor airplane = QColor::fromRgba(0xFFFFC107u);
  QColor rocket = QColor::fromRgba(0xFFFF6A3Du);
  QColor rocketSunlit = QColor::fromRgba(0xFF34C759u);
  QColor statusGood = QColor::fromRgba(0xFF4CD964u);
  QColor statusCaution = QColor::fromRgba(0xFFFF9F0Au);
  QColor statusBad = QColor::fromRgba(0xFFFF453Au);
  QColor selectionRed = QColor::fromRgba(0xFFEA4335u);
  QColor guide = QColor::fromRgba(0xFFFFD400u);
  QColor guideInk = QColor::fromRgba(0xFF2B2300u);
  QColor datePast = QColor::fromRgba(0xFFFBB600u);
  QColor dateToday = QColor::fromRgba(0xFF2ECC71u);
  QColor dateFuture = QColor::fromRgba(0xFFAAEEFFu);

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

}  // namespace orvane::platform::ui
