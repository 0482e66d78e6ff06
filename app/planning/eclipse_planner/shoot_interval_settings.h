#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::planning {

// The interval as the Auto Shoot pill and its picker write it: whole minutes
// and more as the compact duration (seconds shown under an hour), other times
// from a minute as minutes with decimals, shorter ones as seconds ("5s",
// "0.5s", "1m 30s", "1.5083333333333333m").
std::string formatInterval(std::string_view localeName, double seconds);

// Opens "Interval between frames" over intervalChoices (with the window's
// default interval); a choice is stored with setIntervalSeconds and then
// handed to onPicked.
void showIntervalPicker(const QWidget* context, std::optional<double> windowDefaultSeconds,
                        std::function<void(double)> onPicked = {});

// Opens "Brackets per frame" over off, max 3, max 5 and max 7; a count turns
// brackets on and stores it, off turns them off and keeps the stored count;
// then onPicked runs.
void showBracketPicker(const QWidget* context, std::function<void(int)> onPicked = {});

// The label of a bracket option: "off" for 0, else "max " and the count.
QString bracketOptionLabel(const QWidget* context, int frames);

// The interval setter of the Auto Shoot panel: NaN, infinities and values not
// above 0 store 5 s under "exp.generic_interval".
void setIntervalSeconds(double seconds);

}  // namespace orvane::planning
