#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/ui/theme.h"
#include "weather/cloud_profile/cloud_profile_state.h"
#include "weather/cloud_profile/ui/cloud_profile_time_slider.h"

class QLabel;

namespace orvane::weather {

// "Sunrise", "Sunset", "Sun", "Moon", "Milky Way Core".
QString cloudProfileSubjectLabel(const QObject* context, CloudProfileSubject subject);

// The date pill (the long date of the base time, opening the date picker
// from yesterday to eight days ahead) and the subject pill (the subject,
// with the event's clock time for sunrise and sunset, opening the picker).
QWidget* buildProfileControls(QWidget* parent, CloudProfileState& state);

// The two scores of the event's hour as tiles: vibrancy coloured by its
// level, instability in the text colour; "—" where none.
QWidget* buildProfileIndicesRow(QWidget* parent, const ForecastHour& hour);
// Vibrancy levels: none dim, below 35 bad, below 60 caution, else good.
QColor profileScoreColour(const platform::ui::ThemeColors& colors, std::optional<int> score);

// "Tap to open full screen" with the expand icon on a dark chip.
QWidget* buildProfileHintChip(QWidget* parent, std::function<void()> onTap);

// The chart area's message without chart data: the forecast does not reach
// the date (the profile ends before the event, or the loaded forecast has no
// event that day), else no data.
QString profileMessageText(const QObject* context, const CloudProfileState& state);

// The 24-hour slider of a time subject with its header (subject, time,
// altitude and azimuth), the hour ticks and the caption of the hourly
// cloud frame. `refresh` updates it in place, so a drag keeps its slider.
class CloudProfileTimeSection : public QWidget {
 public:
  CloudProfileTimeSection(CloudProfileState& state, QWidget* parent);
  void refresh();
  CloudProfileTimeSlider* slider() const { return slider_; }

 private:
  CloudProfileState& state_;
  QLabel* header_ = nullptr;
  QLabel* position_ = nullptr;
  CloudProfileTimeSlider* slider_ = nullptr;
  QLabel* caption_ = nullptr;
};

}  // namespace orvane::weather
