/*
 * Provides two ways to close a sheet from its own chrome: a title row whose button runs the
 * caller's callback, and a wrapper that floats a button over given content and pops the nearest
 * navigator. The title row styles its label through one closure, run at construction and again on
 * theme changes. The wrapper keeps its button outside the layout, so resizeEvent has to place it.
 */
#include "common/widgets/sheets/sheet_chrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "common/widgets/cards/card_elements.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

void applyStyle(QLabel* label, const TextStyle& style) {
  label->setFont(style.font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, style.color);
  label->setPalette(palette);
}

// Keeps the content filling the frame and the close button over its corner.
class CornerCloseFrame : public QWidget {
 public:
  CornerCloseFrame(QWidget* content, bool closeHidden, int topOffset) : topOffset_(topOffset) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    if (closeHidden) return;
    close_ = new CompactIconButton(
        "close",
        [this] {
          // The navigator is looked up at tap time, since the frame is created without a parent
          // and has none above it yet; if none is found, the tap does nothing.
          if (auto* navigator = platform::ui::Navigator::of(this)) platform::runDetached(navigator->maybePop());
        },
        {}, this);
    close_->setObjectName("close");
    close_->raise();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // With a width of 400 and a button 32 wide, x is 400 - 20 - 32 = 348. close_ stays null when
    // the button is hidden.
    if (close_) close_->move(width() - 20 - close_->width(), topOffset_);
  }

 private:
  int topOffset_;
  CompactIconButton* close_ = nullptr;
};

}  // namespace

SheetTitleBar::SheetTitleBar(QString title, std::function<void()> onClose, QMargins padding,
                             std::optional<TextStyle> titleStyle, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(padding);
  row->setSpacing(0);
  auto* label = new QLabel(title, this);
  label->setObjectName("title");
  auto restyle = [this, label, titleStyle] {
    const auto& theme = Theme::of(this);
    // A given style wins on every run, so a theme change then leaves the title's font and colour
    // as they were.
    applyStyle(label, titleStyle.value_or(TextStyle{theme.font(1.3, 600), theme.colors().text}));
  };
  restyle();
  Theme::repaintOnChange(this, restyle);
  row->addWidget(label, 1);
  close_ = new CompactIconButton("close", std::move(onClose), {}, this);
  close_->setObjectName("close");
  row->addWidget(close_);
}

QWidget* wrapWithCornerCloseButton(QWidget* content, bool closeHidden, int topOffset) {
  // On the desktop the sheet's bottom inset adds nothing, so the content goes in as it is.
  return new CornerCloseFrame(content, closeHidden, topOffset);
}

}  // namespace orvane::common::widgets
