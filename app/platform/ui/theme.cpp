#include "platform/ui/theme.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPalette>
#include <QWidget>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/core/uncaught_error.h"
#include "platform/ui/scope.h"

namespace orvane::platform::ui {
namespace {

// Qt's own widgets (labels, line edits, scroll bars) take the theme through the
// application palette, so that they match the painted views.
void applyToApplication(const Theme& theme) {
  const ThemeColors& c = theme.colors();
  QPalette palette;
  palette.setColor(QPalette::Window, c.background);
  palette.setColor(QPalette::WindowText, c.text);
  palette.setColor(QPalette::Base, c.surface);
  palette.setColor(QPalette::AlternateBase, c.surfaceAlt);
  palette.setColor(QPalette::Text, c.text);
  palette.setColor(QPalette::PlaceholderText, c.dimText);
  palette.setColor(QPalette::Button, c.surfaceAlt);
  palette.setColor(QPalette::ButtonText, c.text);
  palette.setColor(QPalette::BrightText, c.accent);
  palette.setColor(QPalette::Highlight, c.accent);
  palette.setColor(QPalette::HighlightedText, c.accentInk);
  palette.setColor(QPalette::Link, c.accent);
  palette.setColor(QPalette::ToolTipBase, c.surface);
  palette.setColor(QPalette::ToolTipText, c.text);
  palette.setColor(QPalette::Mid, c.border);
  palette.setColor(QPalette::Dark, c.border);
  palette.setColor(QPalette::Light, c.surfaceAlt);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, c.dimText);
  }
  QApplication::setPalette(palette);
  QApplication::setFont(theme.font());
}

// Keeps a view following the theme it sees. A view is often made before it
// is placed, so the theme is looked up again whenever the view gets a new
// parent or is shown; a view that moves under another theme is told at once.
class ThemeFollower : public QObject {
 public:
  ThemeFollower(QWidget* view, std::function<void()> onChange)
      : QObject(view), view_(view), onChange_(std::move(onChange)) {
    follow(Theme::of(view));
    view->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
      Theme& seen = Theme::of(view_);
      if (&seen != followed_) {
        follow(seen);
        notify();
      }
    }
    return false;
  }

 private:
  void follow(Theme& theme) {
    followed_ = &theme;
    handle_ = theme.addListener([this] { notify(); });
  }
  void notify() {
    if (onChange_) {
      onChange_();
    } else {
      view_->update();
    }
  }

  QWidget* view_;
  std::function<void()> onChange_;
  Theme* followed_ = nullptr;
  ListenerHandle handle_;
};

}  // namespace

Theme& Theme::application() {
  static Theme* theme = [] {
    auto* t = new Theme;  // lives as long as the process; views may outlive main's objects
    applyToApplication(*t);
    t->listeners_.add([t] { applyToApplication(*t); }).release();
    return t;
  }();
  return *theme;
}

Theme& Theme::of(const QWidget* widget) {
  if (Theme* provided = findScope<Theme>(widget)) return *provided;
  return application();
}

void Theme::repaintOnChange(QWidget* view, std::function<void()> onChange) {
  new ThemeFollower(view, std::move(onChange));
}

void Theme::setColors(const ThemeColors& colors) {
  if (colors == colors_) return;
  colors_ = colors;
  changed();
}

void Theme::setBaseFontSize(double pixels) {
  if (!(pixels > 0.0)) throw std::invalid_argument("the base font size must be positive");
  if (pixels == baseFontSize_) return;
  baseFontSize_ = pixels;
  changed();
}

void Theme::setFontFamily(const QString& family) {
  if (family == fontFamily_) return;
  fontFamily_ = family;
  changed();
}

QFont Theme::font(double factor, int weight) const {
  QFont font = QApplication::font();
  if (!fontFamily_.isEmpty()) font.setFamily(fontFamily_);
  font.setPixelSize(std::max(1, qRound(textSize(factor))));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  return font;
}

ListenerHandle Theme::addListener(std::function<void()> listener) {
  return listeners_.add([listener = std::move(listener)] {
    invokeReportingErrors(listener);
  });
}

void Theme::changed() {
  ++revision_;
  listeners_.notify();
}

}  // namespace orvane::platform::ui
