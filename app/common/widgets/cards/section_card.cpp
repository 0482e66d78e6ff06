#include "common/widgets/cards/section_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "common/widgets/controls/shared_controls.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr int kEvenRowMaxWidth = 384;

// A label that takes its font and colour from the theme and follows it.
QLabel* themedLabel(const QString& text, double factor, int weight, bool dim, QWidget* parent = nullptr) {
  auto* label = new QLabel(text, parent);
  auto restyle = [label, factor, weight, dim] {
    const auto& theme = Theme::of(label);
    label->setFont(theme.font(factor, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, dim ? theme.colors().dimText : theme.colors().text);
    label->setPalette(palette);
  };
  restyle();
  Theme::repaintOnChange(label, restyle);
  return label;
}

// The icon at the head of a section: a Material icon at 20, or a short word
// in a 25 × 20 box, both in accent.
class SectionIcon : public QWidget {
 public:
  SectionIcon(std::optional<QString> text, std::string icon, double iconSize)
      : text_(std::move(text)), icon_(std::move(icon)), iconSize_(iconSize) {
    if (text_) setFixedSize(25, 20);
    else setFixedSize(static_cast<int>(iconSize), static_cast<int>(iconSize));
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QColor accent = Theme::of(this).colors().accent;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!text_) {
      platform::ui::paintMaterialIcon(painter, QRectF(rect()), icon_, accent, iconSize_);
      return;
    }
    QFont font = Theme::of(this).font();
    font.setPixelSize(qRound(13.6));
    font.setWeight(QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    painter.setFont(font);
    painter.setPen(accent);
    painter.drawText(QRectF(rect()), Qt::AlignCenter | Qt::TextWordWrap, *text_);
  }

 private:
  std::optional<QString> text_;
  std::string icon_;
  double iconSize_;
};

}  // namespace

namespace {
// Asks for its full width, so that a left-aligned row is not squeezed to the
// tiles' own widths.
class EvenRow : public QWidget {
 public:
  using QWidget::QWidget;
  QSize sizeHint() const override { return QSize(kEvenRowMaxWidth, QWidget::sizeHint().height()); }
};
}  // namespace

QWidget* buildEvenRow(const std::vector<QWidget*>& views, QWidget* parent) {
  auto* row = new EvenRow(parent);
  row->setMaximumWidth(kEvenRowMaxWidth);
  row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  for (QWidget* view : views) {
    // Equal shares whatever the views would like: the stretch decides, not the hint.
    view->setSizePolicy(QSizePolicy::Ignored, view->sizePolicy().verticalPolicy());
    view->setMinimumWidth(0);
    layout->addWidget(view, 1);
  }
  return row;
}

QCoro::Task<nlohmann::json> showInfoSheet(const QWidget* context, QString infoText, QString title) {
  const int maxHeight = static_cast<int>(0.75 * (context->window() ? context->window()->height() : 600));
  SheetBuilder builder = [infoText, title, maxHeight]() -> QWidget* {
    auto* body = new QWidget;
    body->setMaximumHeight(maxHeight);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 18, 20, 6);
    header->setSpacing(8);
    header->addWidget(new SectionIcon(std::nullopt, "info_outline", 20));
    auto* titleLabel = themedLabel(title, 1.15, 700, false);
    titleLabel->setObjectName("title");
    header->addWidget(titleLabel, 1);
    column->addLayout(header);
    // Rich text joins lines: the text's own line breaks become <br>.
    const QString paragraphs = infoText.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    auto* text = themedLabel(QString("<div style='line-height:145%'>%1</div>").arg(paragraphs), 1.0, 400, true);
    text->setObjectName("infoText");
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setContentsMargins(20, 6, 20, 20);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(text);
    scroll->viewport()->setAutoFillBackground(false);
    text->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    return wrapMouseDragScroll(wrapWithCornerCloseButton(body, false, 13));
  };
  AppModalSheetOptions options;
  options.routeName = "info_sheet";
  options.shape = platform::ui::CornerRadii::top(20);
  options.scrollControlled = true;
  options.background = Theme::of(context).colors().background;
  co_return co_await showAppModalSheet(std::move(builder), context, std::move(options));
}

CompactIconButton* buildInfoButton(QString infoText, QString title, QWidget* parent) {
  auto* button = new CompactIconButton("info_outline", {}, {}, parent);
  button->setObjectName("info");
  QObject::connect(button, &QAbstractButton::clicked, button, [button, infoText, title] {
    platform::runDetached(showInfoSheet(button, infoText, title));
  });
  return button;
}

QWidget* buildSectionCard(std::vector<QWidget*> children, SectionCardParams params, QWidget* parent) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (params.headerShown) {
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(8);
    header->addWidget(new SectionIcon(params.iconText, params.icon.value_or("info_outline"), 20));
    auto* title = themedLabel(params.title, 1.15, 700, false);
    title->setObjectName("sectionTitle");
    header->addWidget(title, 1);
    header->addWidget(buildInfoButton(params.infoText, params.title));
    layout->addLayout(header);
    layout->addSpacing(12);
  }
  // Children that want the width (wrapped text, footers) get it; the rest keep their own width.
  for (QWidget* child : children) {
    const bool expands = child->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    layout->addWidget(child, 0, expands ? Qt::Alignment() : Qt::AlignLeft);
  }
  if (params.inCard) {
    QWidget* card = buildRoundedCard(column, parent);
    return card;
  }
  auto* holder = new QWidget(parent);
  auto* padding = new QVBoxLayout(holder);
  const int pad = params.headerShown ? 12 : 8;
  padding->setContentsMargins(pad, pad, pad, pad);
  padding->addWidget(column);
  return holder;
}

}  // namespace orvane::common::widgets
