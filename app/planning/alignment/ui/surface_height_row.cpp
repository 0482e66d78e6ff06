/*
 * Keeps one height in metres and edits it through a number field written in the user's unit. The
 * constructor places the help button, builds the field and then listens to the display settings; a
 * change of unit swaps the field while the stored height stays as it is. Each edit is converted
 * back to metres, stored and passed to the callback. The help sheet runs as a detached coroutine
 * that works on texts prepared beforehand. Teardown has a fixed order, because the field can still
 * call into the row.
 */
#include "planning/alignment/ui/surface_height_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/format/length_formatters.h"
#include "common/settings/display_settings.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/sheets/result_sheet.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// The upper limit in metres; buildField scales it, so under US units the field stops at 1000 *
// 3.280839895 = 3280.839895 ft, the same height.
constexpr double kMostMetres = 1000;

bool showsFeet() { return common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us; }

}  // namespace

SurfaceHeightRow::SurfaceHeightRow(double surfaceHeight, double cameraHeight,
                                   std::function<void(double metres)> onChanged, QWidget* parent)
    : QWidget(parent), surfaceHeight_(surfaceHeight), cameraHeight_(cameraHeight), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("surfaceHeightRow"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  help_ = new QToolButton(this);
  help_->setObjectName(QStringLiteral("surfaceHeightHelp"));
  help_->setAutoRaise(true);
  help_->setIcon(platform::ui::materialQIcon("help_outline", platform::ui::Theme::of(parent).colors().dimText, 20));
  help_->setToolTip(alignText(parent, "menu_help"));
  connect(help_, &QToolButton::clicked, this, [this] { showHelp(); });
  row->addWidget(help_, 0, Qt::AlignBottom);
  buildField();
  // The field is keyed by the unit system: a change builds it anew, so its
  // text is written in the new unit.
  unitsListener_ = common::DisplaySettings::instance().addListener([this] {
    // The field's object name records the unit it was built for. A notification that leaves the
    // unit alone therefore keeps the field, along with its focus and any half-typed text.
    const bool feet = showsFeet();
    if (field_ != nullptr && field_->objectName() == QStringLiteral("alignment-height-%1").arg(feet ? "true" : "false")) {
      return;
    }
    buildField();
  });
}

SurfaceHeightRow::~SurfaceHeightRow() {
  // The field commits its text when it loses focus on the way out: it must
  // not call back into a row (or panel) that is going.
  onChanged_ = {};
  // With the listener dropped, no settings change can build another field into a row that is being
  // torn down.
  unitsListener_ = {};
  // Deleted here, while the members still exist. Left to the QWidget destructor, the field would
  // go after surfaceHeight_ and onChanged_, which its change callback uses.
  delete field_;
}

void SurfaceHeightRow::buildField() {
  const bool feet = showsFeet();
  // Metres are multiplied by the factor on the way into the field and divided by it on the way
  // out. 10 m shows as 32.81 ft, and typing 32.81 stores about 10.0005 m.
  const double factor = feet ? kHeightFeetPerMetre : 1.0;
  common::NumberFieldParams params;
  params.label = alignText(parentWidget() ? parentWidget() : this, "hmsel_raised_surface_label");
  params.unit = feet ? QStringLiteral("ft") : QStringLiteral("m");
  params.hint = QStringLiteral("0.00");
  params.value = surfaceHeight_ * factor;
  params.min = 0;
  params.max = kMostMetres * factor;
  params.step = 0.01;
  params.blankValue = 0.0;  // 0 shows as an empty field
  params.strictRange = true;
  params.formatter = [](double value) { return QString::number(value, 'f', 2); };
  // The factor is captured by value, so a text written in feet is divided by the feet factor even
  // if the setting has changed since. The height is stored before the callback runs, so
  // surfaceHeight() already agrees inside it.
  params.onChanged = [this, factor](double value) {
    surfaceHeight_ = value / factor;
    if (onChanged_) onChanged_(surfaceHeight_);
  };
  auto* fresh = new common::NumberField(std::move(params), this);
  fresh->setObjectName(QStringLiteral("alignment-height-%1").arg(feet ? "true" : "false"));
  auto* row = static_cast<QHBoxLayout*>(layout());
  if (field_ != nullptr) {
    // replaceWidget puts the new field in the old one's place and hands back the old layout item,
    // which the caller must delete. That frees the item only, not the old field.
    delete row->replaceWidget(field_, fresh);
    field_->hide();
    // The old field is still a child of the row, so it is hidden at once and destroyed from the
    // event loop, after any of its own code that may still be running.
    field_->deleteLater();
  } else {
    // Index 0 puts the field ahead of the help button, which the constructor has already added,
    // and stretch 1 gives it the spare width.
    row->insertWidget(0, fresh, 1);
  }
  field_ = fresh;
}

void SurfaceHeightRow::showHelp() {
  const QString title = alignText(this, "hmsel_raised_surface_label");
  // The closing bracket is fixed here, so the translated hint has to end with an open one, ready
  // for the camera height.
  const QString body = alignText(this, "align_search_surface_hint") +
                       QString::fromStdString(common::formatHeightPrecise(cameraHeight_)) + QStringLiteral(").");
  const QString close = alignText(this, "action_close");
  // A coroutine frame keeps its parameters but not the captures of a temporary lambda, so the row
  // and the texts go in as arguments. The QPointer turns null if the row is destroyed.
  platform::runDetached([](QPointer<SurfaceHeightRow> self, QString title, QString body,
                           QString close) -> QCoro::Task<> {
    if (!self) co_return;
    co_await common::showAdaptiveSheet(self, [title, body, close]() -> QWidget* {
      auto* sheet = new QWidget;
      sheet->setObjectName(QStringLiteral("surfaceHeightHelpSheet"));
      auto* column = new QVBoxLayout(sheet);
      column->setContentsMargins(20, 16, 20, 16);
      column->setSpacing(12);
      auto* heading = new QLabel(title, sheet);
      QFont font = heading->font();
      font.setPixelSize(17);
      font.setWeight(QFont::DemiBold);
      heading->setFont(font);
      column->addWidget(heading);
      auto* text = new QLabel(body, sheet);
      text->setObjectName(QStringLiteral("surfaceHeightHelpText"));
      text->setWordWrap(true);
      column->addWidget(text);
      auto* buttons = new QHBoxLayout;
      buttons->addStretch(1);
      auto* closeButton = new QPushButton(close, sheet);
      closeButton->setObjectName(QStringLiteral("surfaceHeightHelpClose"));
      // The route is looked up at the click and removed only while it is active; a sheet without a
      // route ignores the click.
      QObject::connect(closeButton, &QPushButton::clicked, sheet, [sheet] {
        platform::ui::Route* route = platform::ui::Route::of(sheet);
        if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
      });
      buttons->addWidget(closeButton);
      column->addLayout(buttons);
      return sheet;
    });
  }(QPointer(this), title, body, close));
}

}  // namespace orvane::planning
