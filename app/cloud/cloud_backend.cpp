#include "cloud/cloud_backend.h"

#include <QRegularExpression>

#include <charconv>
#include <cstdio>

namespace velmor::app {

QString CloudBackupFile::nameFor(std::int64_t millis) {
  return QString::number(millis) + QStringLiteral("_%1_v2").arg(kSchemaVersion);
}

std::optional<CloudBackupFile> CloudBackupFile::parse(const QString& relativePath) {
  // ASCII digits only, as the names are written (QRegularExpression's \d
  // would also take other scripts' digits).
  static const QRegularExpression pattern(QStringLiteral("^([0-9]{10,16})_([0-9]{1,3})(?:_v2)?(\\.db)?$"));
  const QString name = relativePath.section(QLatin1Char('/'), -1);
  const auto match = pattern.match(name);
  if (!match.hasMatch()) return std::nullopt;

  const std::string digits = match.captured(1).toStdString();
  std::int64_t millis = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), millis);
  // Sixteen digits can name a time beyond the representable range: such a
  // file is not one of ours, whatever its name says.
  if (ec != std::errc() || end != digits.data() + digits.size() || millis > kMaxEpochMillis) {
    return std::nullopt;
  }
  CloudBackupFile file;
  file.relativePath = relativePath;
  file.name = name;
  file.createdAt = DateTime::local(millis * 1000);
  file.schemaVersion = match.captured(2).toInt();
  return file;
}

std::string CloudBackupFile::toString() const {
  const CalendarFields f = createdAt.localFields();
  char time[64];
  std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d.%03d", f.year, f.month, f.day, f.hour, f.minute,
                f.second, f.micros / 1000);
  return "CloudBackupFile(" + name.toStdString() + ", " + time + ", v" + std::to_string(schemaVersion) + ")";
}

namespace {
std::string printed(const std::string& message, const std::exception_ptr& cause) {
  return "CloudBackupException(" + message + (cause ? ", " + describeError(cause) : "") + ")";
}
}  // namespace

CloudBackupException::CloudBackupException(std::string message, std::exception_ptr cause)
    : std::runtime_error(printed(message, cause)), message_(std::move(message)), cause_(cause) {}

}  // namespace velmor::app
