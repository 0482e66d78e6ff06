/*
 * Asks in a bottom sheet whether a file's areas or paths become tracks or markers. A click on one
 * of the two rows closes the sheet with the string "tracks" or "markers", and regionDestinationOf
 * maps that result to the enum, with no value for other results. The rows start out blank because
 * messages can be looked up only below a LocalizationScope; the chooser fills them in from its
 * event handler once it is placed, and again when the language changes.
 */
#include "map/regions/ui/region_destination_sheet.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr int kPadX = 20;
constexpr int kPadY = 12;
constexpr int kIcon = 24;
constexpr int kGap = 16;

}  // namespace

// The title is kept as the text of QAbstractButton, so only the icon and the subtitle need members
// of their own.
RegionDestinationRow::RegionDestinationRow(std::string icon, QString title, QString subtitle, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), subtitle_(std::move(subtitle)) {
  setText(std::move(title));
  setCursor(Qt::PointingHandCursor);
  Theme::repaintOnChange(this);
}

void RegionDestinationRow::setTexts(QString title, QString subtitle) {
  setText(std::move(title));
  subtitle_ = std::move(subtitle);
  // The subtitle is a plain member that Qt does not watch, so the row itself has to ask for a new
  // layout and a repaint.
  updateGeometry();
  update();
}

// Adds both paddings, the title line, a gap of 2 and the subtitle line: line heights of 20 and 16
// give 24 + 20 + 2 + 16 = 62. Fonts and gap must stay the same as in paintEvent, or the subtitle
// no longer fits the row.
QSize RegionDestinationRow::sizeHint() const {
  const auto& theme = Theme::of(this);
  const QFontMetrics title(theme.font(1.0, 600));
  const QFontMetrics subtitle(theme.font(0.85));
  return {360, kPadY * 2 + title.height() + 2 + subtitle.height()};
}

void RegionDestinationRow::paintEvent(QPaintEvent*) {
  const auto& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Painted first so that the icon and texts lie on top of the highlight.
  if (isDown() || underMouse()) painter.fillRect(rect(), colors.accentSoft);
  platform::ui::paintMaterialIcon(painter, QRectF(kPadX, (height() - kIcon) / 2.0, kIcon, kIcon), icon_,
                                  colors.accent, kIcon);
  // The text starts at 20 + 24 + 16 = 60 and leaves 20 free on the right, so a row 360 wide has
  // 280 for it.
  const int textLeft = kPadX + kIcon + kGap;
  const QRect textBox(textLeft, kPadY, width() - textLeft - kPadX, height() - 2 * kPadY);
  const QFont titleFont = theme.font(1.0, 600);
  painter.setFont(titleFont);
  painter.setPen(colors.text);
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, text());
  painter.setFont(theme.font(0.85));
  painter.setPen(colors.dimText);
  // The subtitle is measured in the font it is drawn with and ends in an ellipsis when wider than
  // the box. The title above it is not shortened.
  painter.drawText(textBox.adjusted(0, QFontMetrics(titleFont).height() + 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QFontMetrics(theme.font(0.85)).elidedText(subtitle_, Qt::ElideRight, textBox.width()));
}

RegionDestinationChooser::RegionDestinationChooser(ImportChoiceSubject subject, QWidget* parent)
    : QWidget(parent), subject_(subject) {
  setObjectName(QStringLiteral("regionDestinationChooser"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(0);
  tracks_ = new RegionDestinationRow("timeline", {}, {});
  markers_ = new RegionDestinationRow("place", {}, {});
  // The strings sent here are the ones regionDestinationOf compares with; changing one side alone
  // would make a click look like a dismissal.
  connect(tracks_, &QAbstractButton::clicked, this, [this] { common::closeSheetOrPop(this, "tracks"); });
  connect(markers_, &QAbstractButton::clicked, this, [this] { common::closeSheetOrPop(this, "markers"); });
  column->addWidget(tracks_);
  column->addWidget(markers_);
}

bool RegionDestinationChooser::event(QEvent* event) {
  // The texts come from the messages above the sheet, which it meets when placed.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show ||
      event->type() == QEvent::LanguageChange) {
    refreshTexts();
  }
  // The event goes on to QWidget in either case, so refreshing the texts adds to the normal
  // handling and does not replace it.
  return QWidget::event(event);
}

void RegionDestinationChooser::refreshTexts() {
  // Without a scope above the widget the rows keep the texts they have; a later ParentChange or
  // Show event tries again.
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  const bool areas = subject_ == ImportChoiceSubject::areas;
  tracks_->setTexts(common::viewMessage(this, "efi_import_as_track"),
                    common::viewMessage(this, areas ? "efi_region_as_track_sub" : "efi_import_as_track_sub"));
  markers_->setTexts(common::viewMessage(this, "efi_import_as_marker"),
                     common::viewMessage(this, areas ? "efi_region_as_marker_sub" : "efi_import_as_marker_sub"));
}

// Comparing a JSON value of another type with a string is simply unequal and does not throw, so a
// null result reaches the last line and gives no destination.
std::optional<KmlRegionImportDestination> regionDestinationOf(const nlohmann::json& result) {
  if (result == "tracks") return KmlRegionImportDestination::tracks;
  if (result == "markers") return KmlRegionImportDestination::markers;
  return std::nullopt;
}

QCoro::Task<std::optional<KmlRegionImportDestination>> showRegionDestinationSheet(const QWidget* context,
                                                                                  ImportChoiceSubject subject) {
  common::SheetBuilder builder = [subject] { return new RegionDestinationChooser(subject); };
  QCoro::Task<nlohmann::json> shown = common::presentBottomSheet(std::move(builder), context);
  co_return regionDestinationOf(co_await std::move(shown));
}

}  // namespace orvane::map
