/*
 * Shows chips for choosing aperture, shutter time and ISO above a table of the resulting exposure
 * values. The sheet keeps no exposure of its own: it reads the current values through a callback
 * and hands each choice to another. A tap on a chip passes the value on and then rebuilds the
 * whole body, so chips and readouts follow what the owner made of the choice. The chip and readout
 * lists point into the current body and are refilled with it.
 */
#include "viewfinder/page/ui/exposure_sheet.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/wrap_layout.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A flat choice chip: no check mark, no outline; the selected one on the
// accent's tint in the accent colour.
class ExposureChip : public QAbstractButton {
 public:
  static constexpr int kHeight = 32;
  static constexpr int kPadding = 12;

  ExposureChip(const QString& label, bool selected, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setFont(platform::ui::Theme::of(parent).font(0.93, 500));
  }

  QSize sizeHint() const override {
    // The text's width plus 12 px on either side, so a label 30 px wide gives a chip of 54 by 32.
    return {QFontMetrics(font()).horizontalAdvance(text()) + 2 * kPadding, kHeight};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? colors.accentSoft : colors.surfaceAlt);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    painter.setPen(isChecked() ? colors.accent : colors.text);
    painter.drawText(rect(), Qt::AlignCenter, text());
  }
};

QLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  QFont font = theme.font();
  font.setPixelSize(12);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  label->setPalette(palette);
  return label;
}

}  // namespace

ExposureSheet::ExposureSheet(ExposureSheetParams params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName("exposureSheet");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 16, 16, 16);
  rebuild();
}

// In the table's order: aperture, shutter time, ISO, EV100 and relative exposure.
std::vector<QString> ExposureSheet::readoutValues() const {
  std::vector<QString> values;
  for (const QLabel* label : readouts_) values.push_back(label->text());
  return values;
}

// Replaces the body with one made from the current values. It runs at construction and again after
// each chip tap.
void ExposureSheet::rebuild() {
  if (body_ != nullptr) {
    // The chip that asked for the rebuild is inside the old body: it goes
    // once its event has ended.
    column_->removeWidget(body_);
    body_->hide();
    body_->deleteLater();
  }
  // The old chips and labels are about to be deleted, so the lists must drop them before they are
  // filled anew.
  apertureChips_.clear();
  shutterChips_.clear();
  isoChips_.clear();
  readouts_.clear();
  body_ = new QWidget(this);
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // Read once, so the selected chips and the table describe the same moment.
  const ExposurePreviewValues now = params_.current();
  auto* layout = new QVBoxLayout(body_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* title = new QLabel(qs(viviz.vrExposureDetails()), body_);
  QFont titleFont = theme.font(1.0, 700);
  titleFont.setPixelSize(16);
  title->setFont(titleFont);
  layout->addWidget(title);
  layout->addSpacing(12);

  // Adds a caption and a wrapping row of chips for one setting. The values' type is left open
  // because apertures and shutter times are doubles while ISO values are integers.
  const auto addChips = [&](const QString& heading, std::vector<QAbstractButton*>& chips, auto&& values,
                            auto&& label, auto&& selected, auto&& choose) {
    layout->addWidget(caption(heading, body_));
    layout->addSpacing(6);
    auto* wrap = new QWidget(body_);
    auto* flow = new common::WrapLayout(wrap, 8, 8);
    for (const auto value : values) {
      auto* chip = new ExposureChip(label(value), selected(value), wrap);
      // choose and value are captured by copy, since the click comes long after this function has
      // returned. The choice is passed on before the rebuild, which reads the values back; a click
      // also toggles the chip's own check mark, and the rebuild sets it again from those values.
      QObject::connect(chip, &QAbstractButton::clicked, this, [this, choose, value] {
        choose(value);
        rebuild();
      });
      flow->addWidget(chip);
      chips.push_back(chip);
    }
    layout->addWidget(wrap);
    layout->addSpacing(14);
  };
  // Whether a chip is selected is left to a rule and not to plain equality, as the current value
  // need not be one of the choices. The chosen value is held within the preview's limits before it
  // is passed on.
  addChips(
      qs(cards.textAperture()), apertureChips_, kExposureApertureChoices,
      [](double v) { return qs(formatAperture(v)); },
      [&](double v) { return isApertureChoiceSelected(now.aperture, v); },
      [this](double v) { params_.onAperture(std::clamp(v, kMinPreviewAperture, kMaxPreviewAperture)); });
  addChips(
      qs(cards.textShutter()), shutterChips_, kExposureShutterChoices,
      [](double v) { return qs(formatShutterTime(v)); },
      [&](double v) { return isShutterChoiceSelected(now.shutterSeconds, v); },
      [this](double v) { params_.onShutter(clampExposureShutter(v)); });
  addChips(
      qs(cards.textIso()), isoChips_, kExposureIsoChoices, [](int v) { return QString::number(v); },
      [&](int v) { return isIsoChoiceSelected(now.iso, v); },
      [this](int v) { params_.onIso(clampExposureIso(v)); });

  auto* table = new QGridLayout;
  table->setContentsMargins(0, 0, 0, 0);
  table->setHorizontalSpacing(16);
  table->setVerticalSpacing(4);
  // The order of these rows is also the order of readoutValues.
  const std::pair<QString, QString> rows[] = {
      {qs(cards.textAperture()), qs(formatAperture(now.aperture))},
      {qs(cards.textShutter()), qs(formatShutterTime(now.shutterSeconds))},
      {qs(cards.textIso()), QString::number(now.iso)},
      {qs(viviz.vrExposureEv100()), qs(formatEv100(now.ev100))},
      {qs(viviz.vrExposureRelative()), qs(formatRelativeEv(now.relativeEv))},
  };
  int row = 0;
  for (const auto& [name, value] : rows) {
    table->addWidget(new QLabel(name, body_), row, 0);
    auto* valueLabel = new QLabel(value, body_);
    valueLabel->setFont(theme.font(1.0, 600));
    table->addWidget(valueLabel, row, 1);
    readouts_.push_back(valueLabel);
    ++row;
  }
  // The value column takes the spare width, so the names stay as narrow as their text.
  table->setColumnStretch(1, 1);
  layout->addLayout(table);
  layout->addSpacing(12);
  QLabel* note = caption(qs(viviz.vrExposureSimulationNote()), body_);
  note->setWordWrap(true);
  layout->addWidget(note);
  column_->addWidget(body_);
  // A body made while the sheet is on screen would otherwise appear only
  // once the event loop runs.
  body_->show();
}

}  // namespace orvane::viewfinder
