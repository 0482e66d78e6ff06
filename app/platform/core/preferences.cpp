#include "platform/core/preferences.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace orvane::platform {
namespace {

using nlohmann::json;

// The store is one JSON object in a file QSettings manages (locking, atomic
// replacement, coalesced writes). JSON keeps the value types apart, which an
// INI file would not: 1 and 1.0 and "1" read back as they were written.
bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
  const QByteArray bytes = device.readAll();
  if (bytes.trimmed().isEmpty()) return true;
  json doc = json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    const QString k = QString::fromStdString(key);
    if (value.is_boolean()) {
      map.insert(k, value.get<bool>());
    } else if (value.is_number_integer()) {
      map.insert(k, static_cast<qlonglong>(value.get<std::int64_t>()));
    } else if (value.is_number_float()) {
      map.insert(k, value.get<double>());
    } else if (value.is_string()) {
      map.insert(k, QString::fromStdString(value.get<std::string>()));
    } else if (value.is_array()) {
      QStringList list;
      for (const auto& item : value) {
        if (item.is_string()) list.append(QString::fromStdString(item.get<std::string>()));
      }
      map.insert(k, list);
    }
  }
  return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
  json doc = json::object();
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    const std::string key = it.key().toStdString();
    const QVariant& v = it.value();
    switch (v.typeId()) {
      case QMetaType::Bool:
        doc[key] = v.toBool();
        break;
      case QMetaType::Int:
      case QMetaType::LongLong:
        doc[key] = static_cast<std::int64_t>(v.toLongLong());
        break;
      case QMetaType::Double: {
        const double d = v.toDouble();
        // JSON has no NaN or infinity; such a value is not kept.
        if (std::isfinite(d)) doc[key] = d;
        break;
      }
      case QMetaType::QStringList: {
        json list = json::array();
        for (const QString& s : v.toStringList()) list.push_back(s.toStdString());
        doc[key] = std::move(list);
        break;
      }
      default:
        doc[key] = v.toString().toStdString();
        break;
    }
  }
  const std::string text = doc.dump(2);
  return device.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

QSettings::Format jsonFormat() {
  static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
  return format;
}

std::unique_ptr<Preferences>& instanceSlot() {
  static std::unique_ptr<Preferences> instance;
  return instance;
}

QString qKey(const std::string& key) { return QString::fromStdString(key); }

QVariant valueOf(const QSettings& settings, const std::string& key) { return settings.value(qKey(key)); }

// The path is resolved anew at every open (QSettings' own user scope is fixed
// at its first use), so a store reopened after HOME changed lands in the new
// home.
std::unique_ptr<QSettings> openSettings() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
                         QCoreApplication::organizationName();
  const QString path = folder + u'/' + QCoreApplication::applicationName() + QStringLiteral(".json");
  return std::make_unique<QSettings>(path, jsonFormat());
}

}  // namespace

// A damaged file is moved aside rather than overwritten, so that nothing in it
// is lost, and the store starts empty.
Preferences::Preferences() : settings_(openSettings()) {
  if (settings_->status() != QSettings::FormatError) return;
  const QString path = settings_->fileName();
  const QString aside = path + ".damaged-" + QString::number(QDateTime::currentMSecsSinceEpoch());
  settings_.reset();
  if (QFile::rename(path, aside)) {
    logLine("[preferences] unreadable preference file moved to " + aside.toStdString());
  } else {
    logLine("[preferences] unreadable preference file " + path.toStdString() + " could not be moved aside");
  }
  settings_ = openSettings();
}

Preferences::~Preferences() { settings_->sync(); }

Preferences& Preferences::instance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new Preferences());
  return *slot;
}

void Preferences::reopenForTesting() { instanceSlot().reset(); }

std::optional<bool> Preferences::getBool(const std::string& key) const {
  const QVariant v = valueOf(*settings_, key);
  if (v.typeId() != QMetaType::Bool) return std::nullopt;
  return v.toBool();
}

std::optional<std::int64_t> Preferences::getInt(const std::string& key) const {
  const QVariant v = valueOf(*settings_, key);
  if (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int) return std::nullopt;
  return v.toLongLong();
}

std::optional<double> Preferences::getDouble(const std::string& key) const {
  const QVariant v = valueOf(*settings_, key);
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
    return v.toDouble();
  }
  return std::nullopt;
}

std::optional<std::string> Preferences::getString(const std::string& key) const {
  const QVariant v = valueOf(*settings_, key);
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  return v.toString().toStdString();
}

std::optional<std::vector<std::string>> Preferences::getStringList(const std::string& key) const {
  const QVariant v = valueOf(*settings_, key);
  if (v.typeId() != QMetaType::QStringList) return std::nullopt;
  std::vector<std::string> out;
  for (const QString& s : v.toStringList()) out.push_back(s.toStdString());
  return out;
}

void Preferences::setBool(const std::string& key, bool value) { settings_->setValue(qKey(key), value); }

void Preferences::setInt(const std::string& key, std::int64_t value) {
  settings_->setValue(qKey(key), static_cast<qlonglong>(value));
}

void Preferences::setDouble(const std::string& key, double value) { settings_->setValue(qKey(key), value); }

void Preferences::setString(const std::string& key, const std::string& value) {
  settings_->setValue(qKey(key), QString::fromStdString(value));
}

void Preferences::setStringList(const std::string& key, const std::vector<std::string>& value) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(value.size()));
  for (const auto& s : value) list.append(QString::fromStdString(s));
  settings_->setValue(qKey(key), list);
}

bool Preferences::containsKey(const std::string& key) const { return settings_->contains(qKey(key)); }

void Preferences::remove(const std::string& key) { settings_->remove(qKey(key)); }

std::vector<std::string> Preferences::keys() const {
  std::vector<std::string> out;
  for (const QString& k : settings_->allKeys()) out.push_back(k.toStdString());
  return out;
}

void Preferences::clear() { settings_->clear(); }

void Preferences::flush() {
  settings_->sync();
  if (settings_->status() != QSettings::NoError) {
    logLine("[preferences] could not write " + settings_->fileName().toStdString());
  }
}

std::filesystem::path Preferences::filePath() const { return settings_->fileName().toStdString(); }

}  // namespace orvane::platform
