#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

#include "kit/provider_scope.h"

namespace velmor::dropquill {

// The share window's own string table in one language (English unless the
// program chooses another). A key without an entry shows the key itself.
class ShareStrings : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using Table = QHash<QString, QString>;

  // The table of the language the app's rules choose for `locale` ("de",
  // "zh_Hant", "ja_JP"), English for a language the app does not have.
  static Table tableFor(std::string_view locale);

  // The texts of the language the app's rules choose for `locale`.
  explicit ShareStrings(app::ProviderToken, std::string_view locale = "en", QObject* parent = nullptr);

  static ShareStrings* create(QQmlEngine*, QJSEngine*) { return app::ProviderScope::qmlInstance<ShareStrings>(); }

  // The entry of `key`, or the key itself.
  Q_INVOKABLE QString text(const QString& key) const { return table_.value(key, key); }
  // A count through the format "%lld" (plain decimal digits).
  Q_INVOKABLE QString count(int n) const;
  // The line under the editor when the draft goes on after what it holds:
  // the characters that follow, grouped as the language writes numbers, in
  // the form its plural rule takes for their count.
  Q_INVOKABLE QString rest(int characters) const;
  // The refusal of text that is not UTF-8, naming its first bad byte
  // ("0xFF") and that byte's index.
  QString invalidUtf8(unsigned char byte, std::size_t index) const;

 private:
  std::string locale_;
  Table table_;
};

}  // namespace velmor::dropquill
