/*
 * Lets the user pick one entry of the aircraft source catalogue and hands it back to a waiting
 * coroutine. pickAircraftSourceFromCatalogue shows the picker in an adaptive sheet and awaits a
 * JSON answer; a tap on a card closes the sheet with that entry as JSON, which is then parsed back
 * into an entry. The cards are cleared and built again whenever the catalogue reports a change, so
 * the rows follow the list while the sheet is open.
 */
#include "aerospace/aircraft/ui/aircraft_catalogue_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QAbstractButton>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "aerospace/aircraft/ui/aircraft_source_texts.h"
#include "aerospace/aircraft/ui/source_dialog_actions.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

constexpr int kMaxListHeight = 340;

// One catalogue entry: a card of the name and the description, sized by its
// texts (wrapped to the card's width), that closes the picker when tapped.
class CatalogueEntryButton : public QAbstractButton {
 public:
  explicit CatalogueEntryButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // QAbstractButton brings no size hint of its own, so the hint comes from the layout of labels
    // placed in the card; Minimum makes that height the least the column may give it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hover test relies on WA_Hover, which has Qt repaint the card when the pointer enters or
    // leaves it.
    painter.setPen(QPen(underMouse() ? colors.accent : colors.border, 1));
    painter.setBrush(colors.surfaceAlt);
    // A 1-pixel pen is centred on its path, so the rectangle moves in by half a pixel per side: a
    // card 100 wide is outlined from 0.5 to 99.5 and the border stays inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

}  // namespace

AircraftCataloguePicker::AircraftCataloguePicker(const QWidget* context,
                                                 user_data::AircraftSourceCatalogueHolder& catalogue, QWidget* parent)
    : QWidget(parent), context_(context), catalogue_(catalogue) {
  setObjectName(QStringLiteral("aircraftCataloguePicker"));
  setMinimumWidth(440);
  const platform::ui::Theme& theme = platform::ui::Theme::of(context_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  auto* title = new QLabel(common::viewMessage(context_, "airplane_catalog_pick_title"), this);
  title->setObjectName(QStringLiteral("cataloguePickerTitle"));
  title->setFont(theme.font(1.2, 700));
  column->addWidget(title);
  auto* note = new QLabel(common::viewMessage(context_, "airplane_catalog_pick_body"), this);
  note->setWordWrap(true);
  note->setFont(theme.font(0.85));
  column->addWidget(note);
  scroller_ = new QScrollArea(this);
  auto* scroller = scroller_;
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget(scroller);
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(6);
  scroller->setWidget(list);
  column->addWidget(scroller, 1);
  column->addLayout(sourceDialogActions(context_, this));
  // The callback uses rows_ and scroller_, so it is registered once both exist; the direct call
  // after it makes the first fill.
  listener_ = catalogue_.addListener([this] { rebuildRows(); });
  rebuildRows();
}

void AircraftCataloguePicker::rebuildRows() {
  common::clearLayout(rows_);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context_).colors();
  for (const user_data::AircraftSourceCatalogEntry& entry : catalogue_.entries().value()) {
    const std::string description = catalogueEntryDescriptionInAppLanguage(context_, entry);
    auto* row = new CatalogueEntryButton(rows_->parentWidget());
    row->setObjectName(QStringLiteral("catalogueEntry_") + QString::fromStdString(entry.sourceId));
    auto* texts = new QVBoxLayout(row);
    texts->setContentsMargins(12, 8, 12, 8);
    auto* name = new QLabel(QString::fromStdString(entry.name), row);
    name->setFont(platform::ui::Theme::of(context_).font(1.0, 600));
    // The labels cover much of the card, so they let mouse events through to the button beneath,
    // which has to get the click.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(name);
    if (!description.empty()) {
      QLabel* detail = common::wrappedLabel(QString::fromStdString(description),
                                            platform::ui::Theme::of(context_).font(0.85), colors.dimText, row);
      detail->setAttribute(Qt::WA_TransparentForMouseEvents);
      texts->addWidget(detail);
    }
    // Captured by value, because entry refers into the catalogue's list, which may have changed by
    // the time of a click.
    const nlohmann::json chosen = user_data::catalogEntryToJson(entry);
    connect(row, &QAbstractButton::clicked, this, [this, chosen] { closeSourceDialog(this, chosen); });
    rows_->addWidget(row);
  }
  // As tall as the rows up to a limit that keeps the sheet on the screen; beyond it they scroll.
  scroller_->setMinimumHeight(std::min(rows_->parentWidget()->sizeHint().height(), kMaxListHeight));
}

QCoro::Task<std::optional<user_data::AircraftSourceCatalogEntry>> pickAircraftSourceFromCatalogue(
    QWidget* context, user_data::AircraftSourceCatalogueHolder& catalogue) {
  // The catalogue is captured by reference and listened to while the sheet is open, so it must
  // outlive the sheet.
  const nlohmann::json answer = co_await common::showAdaptiveSheet(
      context, [asking = QPointer<QWidget>(context), &catalogue]() -> QWidget* {
        return new AircraftCataloguePicker(asking, catalogue);
      },
      false);
  co_return user_data::catalogEntryFromJson(answer);
}

}  // namespace orvane::aerospace
