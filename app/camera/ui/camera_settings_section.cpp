#include "camera/ui/camera_settings_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

QString whiteAt(double opacity) { return QStringLiteral("color: rgba(255, 255, 255, %1);").arg(opacity); }

}  // namespace

bool cameraSettingsShowRows(const CameraSettingRows& rows) {
  return !rows.empty() && !std::ranges::all_of(rows, [](const auto& row) {
    const std::vector<std::string>* choices = row->choiceTexts();
    return choices && choices->empty();
  });
}

CameraSettingsStrip::CameraSettingsStrip(CameraSettingRows rows, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  QFont font = platform::ui::Theme::of(this).font(1.0, 700);
  font.setPixelSize(17);
  for (const auto& row : rows) {
    auto* value = new QLabel(q(row->shortValueText()), this);
    value->setFont(font);
    value->setAlignment(Qt::AlignCenter);
    value->setWordWrap(true);  // at most two lines: the label's height is capped below
    value->setMaximumHeight(static_cast<int>(QFontMetrics(font).lineSpacing() * 2));
    value->setStyleSheet(whiteAt(row->inactive() ? 0.38 : 1.0));
    value->setProperty("inactive", row->inactive());
    line->addWidget(value, 1);
  }
  setCursor(Qt::PointingHandCursor);
}

void CameraSettingsStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

CameraSettingsSection::CameraSettingsSection(Fields fields, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  if (cameraSettingsShowRows(fields.rows)) {
    if (fields.expanded) {
      column->setContentsMargins(16, 12, 16, 4);
      for (const auto& row : fields.rows) column->addWidget(row->buildView(this));
    } else {
      column->addWidget(new CameraSettingsStrip(fields.rows, fields.onTap, this));
    }
    return;
  }
  if (!fields.message) {
    setFixedSize(0, 0);
    return;
  }
  auto* message = new QLabel(q(*fields.message), this);
  message->setObjectName(QStringLiteral("message"));
  message->setAlignment(Qt::AlignCenter);
  message->setWordWrap(true);
  QFont font = message->font();
  font.setPixelSize(13);
  message->setFont(font);
  message->setStyleSheet(whiteAt(0.7));
  column->addWidget(message);
}

}  // namespace orvane::camera
