#include "platform/core/qt_zone_rules.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <string>

namespace orvane::platform {
namespace {

class QtIanaZone final : public base::IanaZone {
 public:
  QtIanaZone(std::string name, QTimeZone zone) : name_(std::move(name)), zone_(std::move(zone)) {}

  std::string_view name() const override { return name_; }

  std::int32_t offsetSecondsAt(std::int64_t utcMicroseconds) const override {
    // Clock changes fall on whole seconds, so the millisecond below the
    // instant has the same offset.
    std::int64_t millis = utcMicroseconds / 1000;
    if (utcMicroseconds % 1000 < 0) --millis;
    return zone_.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC));
  }

  std::string abbreviationAt(std::int64_t utcMicroseconds) const override {
    std::int64_t millis = utcMicroseconds / 1000;
    if (utcMicroseconds % 1000 < 0) --millis;
    return zone_.abbreviation(QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC)).toStdString();
  }

 private:
  std::string name_;
  QTimeZone zone_;
};

}  // namespace

std::shared_ptr<const base::IanaZone> QtZoneRules::findZone(std::string_view ianaName) const {
  const QByteArray id(ianaName.data(), static_cast<qsizetype>(ianaName.size()));
  QTimeZone zone(id);
  // On Linux Qt reads a name without a slash that is no database file as a
  // POSIX rule ("Foo" becomes a zone at UTC called "Foo", "" Etc/UTC); a name
  // with a slash is valid only when its file exists.
  const bool inDatabase = !ianaName.empty() && zone.isValid() &&
                          (ianaName.find('/') != std::string_view::npos || QTimeZone::isTimeZoneIdAvailable(id));
  if (!inDatabase) {
    throw base::ZoneRulesError(base::ZoneRulesError::Kind::unknownZone,
                         "\"" + std::string(ianaName) + "\" is not a zone of the time-zone database");
  }
  return std::make_shared<QtIanaZone>(std::string(ianaName), std::move(zone));
}

std::shared_ptr<const base::ZoneRules> systemZoneRules() {
  static const std::shared_ptr<const base::ZoneRules> rules = std::make_shared<QtZoneRules>();
  return rules;
}

}  // namespace orvane::platform
