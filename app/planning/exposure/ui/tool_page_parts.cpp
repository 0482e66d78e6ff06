/*
 * Makes the small widgets a tool page is stacked from, and empties a layout so that it can be
 * filled again. Each new widget belongs to the `parent` passed in, which deletes it.
 */
#include "planning/exposure/ui/tool_page_parts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// Looks the border colour up at every paint, so a repaint after a theme change is enough to
// recolour it.
class DividerLine : public QWidget {
 public:
  explicit DividerLine(QWidget* parent) : QWidget(parent) {
    // 12 above, 1 for the rule and 12 below; paintEvent() draws at y 12 and relies on this height.
    setFixedHeight(25);
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(QRect(0, 12, width(), 1), platform::ui::Theme::of(this).colors().border);
  }
};

}  // namespace

QWidget* buildToolDivider(QWidget* parent) {
  auto* line = new DividerLine(parent);
  line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  line->setObjectName("toolDivider");
  return line;
}

QWidget* gap(int height, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setFixedHeight(height);
  return box;
}

QLabel* caption(const QString& text, QWidget* parent, double factor) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  // A wrapped text takes the column's width, so it wraps only where it must.
  label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  const auto& theme = platform::ui::Theme::of(parent);
  label->setFont(theme.font(factor));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  label->setPalette(palette);
  return label;
}

// takeAt() hands the item over, hence the delete. Widgets are hidden at once because deleteLater()
// leaves them alive until the event loop runs, and they would show beside their replacements.
void clearLayout(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

}  // namespace orvane::planning
