#include "planning/deep_sky/ui/night_target_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/ui/material_icons.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

class ChipIcon : public QWidget {
 public:
  ChipIcon(std::string name, std::function<QColor(const ThemeColors&)> colour)
      : name_(std::move(name)), colour_(std::move(colour)) {
    setFixedSize(13, 13);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), name_, colour_(Theme::of(this).colors()), 13);
  }

 private:
  std::string name_;
  std::function<QColor(const ThemeColors&)> colour_;
};

class MessageFrame : public QWidget {
 public:
  explicit MessageFrame(QWidget* parent) : QWidget(parent) { Theme::repaintOnChange(this); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeColors& colors = Theme::of(this).colors();
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surfaceAlt);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }
};

QString textOf(const common::AppLocalizations& messages, std::string_view key) {
  return QString::fromStdString(messages.message(key));
}

}  // namespace

QWidget* summaryChip(const std::string& icon, const QString& text,
                     std::function<QColor(const ThemeColors&)> colour, QWidget* parent) {
  auto* chip = new QWidget(parent);
  chip->setObjectName("nightSummaryChip");
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  row->addWidget(new ChipIcon(icon, colour), 0, Qt::AlignVCenter);
  row->addWidget(new common::ThemedText(text, {.sizeFactor = 0.6, .weight = 600, .color = colour}), 0,
                 Qt::AlignVCenter);
  return chip;
}

QWidget* nightMessageBox(const QString& text, QWidget* parent) {
  auto* frame = new MessageFrame(parent);
  frame->setObjectName("nightMessageBox");
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(12, 12, 12, 12);
  column->addWidget(new common::ThemedText(text));
  return frame;
}

QWidget* catalogueLoadingLine(const common::AppLocalizations& messages, QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setObjectName("catalogueLoadingLine");
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(new common::LoadingSpinner(18, 2), 0, Qt::AlignVCenter);
  row->addWidget(new common::ThemedText(textOf(messages, "deep_sky_loading")), 1, Qt::AlignVCenter);
  return line;
}

QWidget* catalogueLoadFailedLine(const common::AppLocalizations& messages, QWidget* parent) {
  auto* line = new common::ThemedText(textOf(messages, "deep_sky_load_failed"),
                                      {.color = [](const ThemeColors& colors) { return colors.statusBad; }}, parent);
  line->setObjectName("catalogueLoadFailedLine");
  return line;
}

}  // namespace orvane::planning
