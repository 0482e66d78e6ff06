#pragma once

#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline widgets {

// The icon a section chevron shows: pointing down when open, left when closed.
std::string_view chevronIconName(bool expanded);

// How far the chevron's icon moves down from the centre of its line so that
// it sits on the text's visual middle: with b the baseline, h the height of
// "0" laid out in `textFont` and f its pixel size, b − 0.3525 f − h / 2, and
// 59/240 px higher while expanded (the downward glyph sits lower in its box).
double chevronIconOffset(const QFont& textFont, bool expanded);

// A tappable expand/collapse chevron aligned with a line of text in
// `textFont`: an opaque tap area `width` px wide (callers pass 48) centring a
// 20 px icon in dimText, as tall as the line.
class ChevronToggleButton : public QWidget {
 public:
  ChevronToggleButton(bool expanded, std::function<void()> onTap, const QFont& textFont, QWidget* parent = nullptr,
                      int width = 48);

  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  // The icon's vertical offset now.
  double iconOffset() const { return chevronIconOffset(textFont_, expanded_); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool expanded_;
  std::function<void()> onTap_;
  QFont textFont_;
  int width_;
};

// A chevron that follows the open state of the nearest enclosing
// ExpandableSection: down while it is open, left while it is closed, in the
// default icon size (24) and the text colour. Outside a section it shows closed.
class ExpansionChevron : public QWidget {
 public:
  explicit ExpansionChevron(QWidget* parent = nullptr);

  bool showsOpen() const { return open_; }
  QSize sizeHint() const override { return QSize(24, 24); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow();

  bool open_ = false;
  // Shared so that the state outlives the listener even while the section's
  // destructor runs ahead of its children's.
  std::shared_ptr<platform::ValueNotifier<bool>> followed_;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::common::widgets
