/*
 * Asks what to do with a building the camera pin was placed on and returns the two answers. The
 * dialog copies the starting flag into its answer, and its switches write straight into that
 * answer while it is open. Cancel and Apply both close the route, with null or with a JSON object.
 * showRooftopDialog waits for that result and turns it back into a RooftopAnswer, so the keys
 * written by Apply and those read there have to stay the same.
 */
#include "map/surface/ui/rooftop_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

constexpr int kDialogWidth = 340;

QString viviz(const QWidget* context, std::string_view key, const common::MessageArguments& arguments = {}) {
  const auto messages = common::appMessagesOf(context);
  // Without arguments the message is taken as it stands; formatting is applied just when there is
  // something to fill in.
  return QString::fromStdString(arguments.empty() ? messages->message(key) : messages->formatMessage(key, arguments));
}

QString trimmed(const std::string& text) { return QString::fromStdString(text).trimmed(); }

// One switch row: the text taking the width, the switch at the right.
QWidget* switchRow(QLabel*& label, QString text, bool on, std::function<void(bool)> onToggle, const char* name,
                   QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(name);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 6, 0, 6);
  layout->setSpacing(12);
  // The label goes back to the caller through the reference, because the dialog later reads one of
  // these texts. The row and its switch get related object names: "rooftop_hide" gives
  // "rooftop_hide_switch".
  label = new QLabel(std::move(text), row);
  label->setWordWrap(true);
  label->setFont(Theme::of(parent).font(1.0));
  layout->addWidget(label, 1);
  auto* toggle = new common::CompactSwitch(on, std::move(onToggle), row);
  toggle->setObjectName(QStringLiteral("%1_switch").arg(name));
  layout->addWidget(toggle, 0, Qt::AlignVCenter);
  return row;
}

void closeRoute(QWidget* dialog, nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(dialog);
  // A widget outside a route, or a route that is no longer active, is ignored, so a second click
  // during closing does not remove the route again.
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

}  // namespace

// Both switches start from the one flag of the choice, and the answer holds the same values from
// the start, so Apply without touching a switch returns what is shown.
RooftopDialog::RooftopDialog(const RooftopChoice& choice, const QWidget* context, QWidget* parent)
    : QWidget(parent), answer_{.standOnRoof = choice.flag, .hideBuilding = choice.flag} {
  setObjectName("rooftop_dialog");
  setFixedWidth(kDialogWidth);
  const auto& colors = Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(22, 20, 22, 14);
  column->setSpacing(10);

  // A title made of spaces counts as missing and gives the general building text instead of a
  // title with a blank name.
  const QString name = trimmed(choice.title);
  title_ = new QLabel(name.isEmpty() ? viviz(context, "hmpin_rooftop_building")
                                     : viviz(context, "hmpin_rooftop_title", {{"name", name.toStdString()}}),
                      this);
  title_->setObjectName("rooftop_title");
  title_->setWordWrap(true);
  title_->setFont(Theme::of(this).font(1.2, 600));
  column->addWidget(title_);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rows = new QWidget(scroll);
  rows->setAutoFillBackground(false);
  auto* rowsLayout = new QVBoxLayout(rows);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(0);
  // The text shows the elevation of the roof, not the height of the building: a base at 30 m with
  // a roof height of 12 m passes 42 to the formatter.
  const std::string roof = common::formatHeightWhole(choice.baseElevationM + choice.roofHeightM);
  rowsLayout->addWidget(switchRow(standOnRoof_, viviz(context, "hmpin_rooftop_stand_on_roof", {{"roof", roof}}),
                                  answer_.standOnRoof, [this](bool on) { answer_.standOnRoof = on; },
                                  "rooftop_stand_on_roof", rows));
  // The row helper needs somewhere to put its label, but nothing reads this one afterwards.
  QLabel* hideLabel = nullptr;
  rowsLayout->addWidget(switchRow(hideLabel, viviz(context, "hmpin_rooftop_hide"), answer_.hideBuilding,
                                  [this](bool on) { answer_.hideBuilding = on; }, "rooftop_hide", rows));
  scroll->setWidget(rows);
  // QScrollArea::setWidget turns automatic background filling on for its widget, so it has to be
  // switched off again after that call, or the rows would cover the dialog's own surface.
  rows->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  // Asks for enough height to show both rows without scrolling, as far as their size hint tells.
  scroll->setMinimumHeight(rows->sizeHint().height());
  column->addWidget(scroll);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // The colours are captured by reference, which is enough because the helper is used within this
  // constructor and not kept.
  const auto textButton = [this, &colors](const QString& text, bool filled, const char* name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Theme::of(this).font(1.0, 600));
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:10px;padding:8px 16px;}")
            .arg((filled ? colors.accent : QColor(Qt::transparent)).name(QColor::HexArgb),
                 (filled ? colors.accentInk : colors.accent).name(QColor::HexArgb)));
    return button;
  };
  QPushButton* cancel = textButton(
      QString::fromStdString(common::appLocalizationsOf(context)->message("action_cancel")), false, "rooftop_cancel");
  QPushButton* apply = textButton(viviz(context, "action_apply"), true, "rooftop_apply");
  // The null result is not an object, which showRooftopDialog reports as no answer.
  connect(cancel, &QPushButton::clicked, this, [this] { closeRoute(this, nullptr); });
  connect(apply, &QPushButton::clicked, this, [this] {
    closeRoute(this, nlohmann::json{{"standOnRoof", answer_.standOnRoof}, {"hideBuilding", answer_.hideBuilding}});
  });
  buttons->addWidget(cancel);
  buttons->addWidget(apply);
  column->addLayout(buttons);
}

QString RooftopDialog::titleText() const { return title_->text(); }
QString RooftopDialog::standOnRoofText() const { return standOnRoof_->text(); }

void RooftopDialog::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  // The half-pixel inset centres the one-pixel border on whole pixels and keeps it from being cut
  // off at the widget's edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

QCoro::Task<std::optional<RooftopAnswer>> showRooftopDialog(const QWidget* context, RooftopChoice choice) {
  // The choice moves into the builder, but the context is captured as a plain pointer, so it has
  // to be alive whenever the builder runs.
  common::PageBuilder builder = [choice = std::move(choice), context] { return new RooftopDialog(choice, context); };
  const nlohmann::json answer = co_await common::showAdaptiveDialog(std::move(builder), context);
  // Anything but an object means that no choice was made. That differs from an answer with both
  // switches off, which is returned as a value; a key missing from the object reads as false.
  if (!answer.is_object()) co_return std::nullopt;
  co_return RooftopAnswer{.standOnRoof = answer.value("standOnRoof", false),
                          .hideBuilding = answer.value("hideBuilding", false)};
}

}  // namespace orvane::map
