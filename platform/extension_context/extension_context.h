#pragma once

#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace velmor::platform {

// The kinds of value an attachment can hold, in the order a share
// controller asks for them.
enum class ItemType { PropertyList, Url, PlainText };

// The key of a property list under which a web page's preprocessing results
// (a map with the text entries "title" and "URL") are found.
inline const QString kPreprocessingResultsKey = QStringLiteral("NSExtensionJavaScriptPreprocessingResultsKey");

// Why a load failed. `description` tells it in English; a refusal of the
// bytes read also tells its kind (and, for bytes that are not UTF-8, the
// first bad byte and its index), so that a window can word it in its own
// language.
struct LoadError {
  enum class Kind { Failed, InvalidUtf8, TooLarge };
  Kind kind = Kind::Failed;
  QString description;
  std::size_t index = 0;   // InvalidUtf8: the index of the first bad byte
  unsigned char byte = 0;  // InvalidUtf8: its value

  // A load that failed for `description`'s reason.
  static LoadError failed(QString description);
  // The refusal of `bytes`, whose first bad byte is at `index`.
  static LoadError invalidUtf8(std::string_view bytes, std::size_t index);
  // The refusal of a text of more than `maxBytes` bytes.
  static LoadError tooLarge(std::int64_t maxBytes);
};

// One attachment of a shared item. A load completes exactly once, possibly
// later and on a thread of the provider's choosing, with the value (a
// QString or UTF-8 text in a QByteArray, a QUrl or a QVariantMap) or an
// error.
class ItemProvider {
 public:
  using Completion = std::function<void(const QVariant& value, const std::optional<LoadError>& error)>;

  virtual ~ItemProvider() = default;
  virtual bool hasItem(ItemType type) const = 0;
  virtual void loadItem(ItemType type, Completion done) = 0;
};

// One shared item: a title, a content text and its attachments.
struct ExtensionItem {
  QString attributedTitle;
  QString attributedContentText;
  std::vector<std::shared_ptr<ItemProvider>> attachments;
};

// The error a request is cancelled with.
struct ExtensionError {
  QString domain;
  int code = 0;
};

// The request a share window serves: its input items and its end.
class ExtensionContext {
 public:
  virtual ~ExtensionContext() = default;

  virtual std::vector<ExtensionItem> inputItems() const = 0;
  // Ends the request: the share was done.
  virtual void completeRequest() = 0;
  // Ends the request: the user cancelled.
  virtual void cancelRequest(const ExtensionError& error) = 0;
};

// An attachment whose value is known at once; a load completes before it
// returns.
class ValueItemProvider : public ItemProvider {
 public:
  ValueItemProvider(ItemType type, QVariant value) : type_(type), value_(std::move(value)) {}
  bool hasItem(ItemType type) const override { return type == type_; }
  void loadItem(ItemType type, Completion done) override;

 private:
  ItemType type_;
  QVariant value_;
};

}  // namespace velmor::platform
