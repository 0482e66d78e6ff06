/*
 * Widgets for a list of surface heights: a header, a note and a tappable row. The header and the
 * note are built from child labels in a layout, while the row resolves its texts once in its
 * constructor and paints them itself. Whether the row has a subtitle decides both its height and
 * how its title is placed.
 */
#include "user_data/threed_tiles/ui/ground_surface_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

// Without a message table the key itself is shown. Its length is passed along because a
// string_view need not end in a null character.
QString messageText(const QWidget* context, std::string_view key) {
  const auto messages = common::appMessagesOf(context);
  return messages ? QString::fromStdString(messages->message(key)) : QString::fromLatin1(key.data(), key.size());
}

QString heightLabel(double metres) { return QString::fromStdString(common::formatHeightPrecise(metres)); }

}  // namespace

GroundSurfacesHeader::GroundSurfacesHeader(const QString& title, bool busy, QWidget* parent)
    : QWidget(parent), busy_(busy) {
  setObjectName(QStringLiteral("ground_surfaces_header"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 16, 4);
  auto* label = new QLabel(title, this);
  label->setObjectName(QStringLiteral("ground_surfaces_title"));
  label->setFont(platform::ui::Theme::of(this).font(0.85, 600));
  row->addWidget(label);
  // The spinner exists only if the header was built busy; there is no setter, so a change of state
  // needs a new header.
  if (busy) {
    auto* spinner = new common::LoadingSpinner(14, 2, {}, this);
    spinner->setObjectName(QStringLiteral("ground_surfaces_spinner"));
    row->addWidget(spinner);
  }
  // Takes up the spare width, which keeps the title and the spinner together at the start of the
  // row.
  row->addStretch(1);
}

GroundSurfacesNote::GroundSurfacesNote(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  setObjectName(QStringLiteral("ground_surfaces_note"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 2, 16, 6);
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  label->setFont(platform::ui::Theme::of(this).font(0.85));
  label->setStyleSheet(QStringLiteral("color:%1").arg(platform::ui::Theme::of(this).colors().dimText.name()));
  row->addWidget(label);
}

GroundSurfaceRowView::GroundSurfaceRowView(GroundSurfaceRow row, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), row_(row) {
  setObjectName(QStringLiteral("ground_surface_row"));
  setCursor(Qt::PointingHandCursor);
  title_ = messageText(parent, row_.ground ? "g3ds_ground" : "g3ds_structure");
  // A row without a height above the ground keeps an empty subtitle, which sizeHint and paintEvent
  // read as the one-line form.
  if (row_.heightAboveGround) {
    const auto messages = common::appMessagesOf(parent);
    const std::string above = common::formatHeightPrecise(*row_.heightAboveGround);
    subtitle_ = messages ? QString::fromStdString(messages->formatMessage("g3ds_structure_above", {{"height", above}}))
                         : QString::fromStdString(above);
  }
  height_ = heightLabel(row_.height);
  // Must follow the subtitle, since sizeHint depends on it: 44 high for one line, 56 for two.
  setMinimumHeight(sizeHint().height());
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

QSize GroundSurfaceRowView::sizeHint() const { return {280, subtitle_.isEmpty() ? 44 : 56}; }

void GroundSurfaceRowView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  if (underMouse() || isDown()) painter.fillRect(rect(), theme.colors().border);
  const QRect inner = rect().adjusted(16, 6, -16, -6);
  QFont heightFont = theme.font(1.0, 600);
  painter.setFont(heightFont);
  painter.setPen(theme.colors().text);
  // Measured with the semi-bold font set above, so the title area ends 12 pixels before the
  // figures. In a row 280 wide the inner width is 248; a height text of 50 leaves 186 for the
  // title.
  const int heightWidth = painter.fontMetrics().horizontalAdvance(height_);
  painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, height_);
  const QRect textArea = inner.adjusted(0, 0, -(heightWidth + 12), 0);
  painter.setFont(theme.font(1.0));
  if (subtitle_.isEmpty()) {
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, title_);
    return;
  }
  // The title sits at the bottom of the upper half and the subtitle at the top of the lower half,
  // so the two lines meet in the middle. A row 56 high has an inner height of 44, which gives two
  // halves of 22.
  const QRect top(textArea.left(), textArea.top(), textArea.width(), textArea.height() / 2);
  const QRect bottom(textArea.left(), textArea.top() + textArea.height() / 2, textArea.width(), textArea.height() / 2);
  painter.drawText(top, Qt::AlignLeft | Qt::AlignBottom, title_);
  painter.setFont(theme.font(0.85));
  painter.setPen(theme.colors().dimText);
  painter.drawText(bottom, Qt::AlignLeft | Qt::AlignTop, subtitle_);
}

}  // namespace orvane::user_data
