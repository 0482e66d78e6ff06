#include "user_data/account/device_identity.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QSysInfo>

#include "platform/core/preferences.h"
#include "user_data/account/account_session_keys.h"

namespace orvane::user_data {

std::string installationIdCode(const std::array<std::uint8_t, 9>& bytes) {
  const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

std::string installationId(const std::string& prefix) {
  auto& prefs = platform::Preferences::instance();
  if (auto stored = prefs.getString(kInstallationIdKey); stored && !stored->empty()) return *stored;
  std::array<std::uint8_t, 9> bytes{};
  // system() draws from the operating system's secure source, unlike the
  // seeded default generator.
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(QRandomGenerator::system()->bounded(256));
  std::string id = prefix + "-" + installationIdCode(bytes);
  prefs.setString(kInstallationIdKey, id);
  return id;
}

std::string displayNameFromHostName(std::string_view hostName) {
  const QString name = QString::fromUtf8(hostName.data(), static_cast<qsizetype>(hostName.size())).trimmed();
  if (name.isEmpty() || name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
      name.compare(QLatin1String("unknown"), Qt::CaseInsensitive) == 0) {
    return {};
  }
  return name.simplified().toStdString();
}

std::string displayName() { return displayNameFromHostName(QSysInfo::machineHostName().toStdString()); }

std::string hardwareId() { return {}; }

}  // namespace orvane::user_data
