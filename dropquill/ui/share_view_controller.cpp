#include "dropquill/ui/share_view_controller.h"

#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app_group/app_group.h"
#include "base/inbox_file.h"
#include "base/unicode_text.h"
#include "dropquill/core/draft_rest.h"
#include "dropquill/core/share_draft.h"
#include "dropquill/ui/share_strings.h"
#include "extension_context/extension_context.h"
#include "extension_shared/dot_inbox_writer.h"
#include "kit/guard.h"
#include "kit/provider_scope.h"
#include "log/log.h"
#include "widget_center/widget_center.h"

namespace velmor::dropquill {

namespace kit = app::kit;

namespace {

constexpr const char* kArea = "Dropquill";

// The text without Unicode white space at its ends (all of it lies in the
// Basic Multilingual Plane), in UTF-8, converted once.
std::string trimmed(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isUnicodeSpace(text[begin].unicode())) ++begin;
  while (end > begin && isUnicodeSpace(text[end - 1].unicode())) --end;
  return toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()) + begin,
                                    static_cast<std::size_t>(end - begin)));
}

bool isText(const QVariant& value) { return value.metaType().id() == QMetaType::QString; }

const ShareStrings& strings() { return app::ProviderScope::current().get<ShareStrings>(); }

// The error line for a load that failed: a refusal in the window's language,
// any other failure as the provider told it.
QString wording(const platform::LoadError& error) {
  using Kind = platform::LoadError::Kind;
  switch (error.kind) {
    case Kind::InvalidUtf8:
      return strings().invalidUtf8(error.byte, error.index);
    case Kind::TooLarge:
      return strings().text(QStringLiteral("share_too_large"));
    case Kind::Failed:
      break;
  }
  return error.description;
}

// The error line for a write that failed, in the window's language where its
// reason is one the window can reach.
QString wording(const DotInboxWriter::Failure& failure) {
  switch (failure.error()) {
    case DotInboxWriter::WriteError::appGroupUnavailable:
      return strings().text(QStringLiteral("share_no_container"));
    case DotInboxWriter::WriteError::tooLarge:
      return strings().text(QStringLiteral("share_too_large"));
    case DotInboxWriter::WriteError::emptyContent:  // Save waits for a text
    case DotInboxWriter::WriteError::invalidUtf8:   // the editor's text is UTF-8
      break;
  }
  return QString::fromUtf8(failure.what());
}

}  // namespace

// One run of loadSharedInput: the three lists and the loads' errors under one
// lock, and the count of loads still running (plus one for the walk over the
// items).
struct ShareViewController::Collection {
  std::mutex lock;
  std::vector<std::string> titles, texts, links;
  std::vector<platform::LoadError> errors;
  int pending = 1;
  QPointer<ShareViewController> controller;

  // Appends under one hold of the lock and leaves the group; the last one
  // out runs the final step on the event loop.
  void leave(std::string title, std::string text, std::string link, const std::shared_ptr<Collection>& self,
             const std::optional<platform::LoadError>& error = {}) {
    bool last = false;
    {
      std::lock_guard guard(lock);
      if (error) errors.push_back(*error);
      if (!title.empty()) titles.push_back(std::move(title));
      if (!text.empty()) texts.push_back(std::move(text));
      if (!link.empty()) links.push_back(std::move(link));
      last = --pending == 0;
    }
    if (!last) return;
    auto* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(
        app,
        [self] {
          kit::guarded(kArea, "loadSharedInput", [&] {
            if (ShareViewController* c = self->controller) c->finalStep(*self);
          });
        },
        Qt::QueuedConnection);
  }
};

ShareViewController::ShareViewController(QObject* parent) : QObject(parent) {
  auto& timers = app::ProviderScope::current().get<app::TimerService>();
  finishTimer_.setService(timers);
  minuteTimer_.setService(timers);
  connect(&model_, &ShareComposerModel::textChanged, this, &ShareViewController::refreshDate);
  connect(&model_, &ShareComposerModel::isLoadingChanged, this, &ShareViewController::refreshDate);
  connect(&model_, &ShareComposerModel::isSavingChanged, this, &ShareViewController::refreshDate);
  // What a script (or a user asking why Save stays off) reads: the draft is
  // in the editor and Save can act on it.
  connect(&model_, &ShareComposerModel::isLoadingChanged, this, [this] {
    if (!model_.isLoading()) {
      qCDebug(log::category(kArea)).noquote() << "shared input ready:" << model_.characterCount() << "characters";
    }
  });
  refreshDate();
}

ShareViewController::~ShareViewController() = default;

ShareServices ShareViewController::services() const {
  if (auto* s = app::ProviderScope::current().provided<ShareServices>()) return *s;
  return {};
}

std::int64_t ShareViewController::now() const {
  const Clock clock = services().clock;
  return clock ? clock() : systemNowMicros();
}

void ShareViewController::refreshDate() {
  kit::guarded(kArea, "refreshDate", [&] {
    const std::int64_t micros = now();
    const QString text = QDateTime::fromMSecsSinceEpoch(micros / 1000).toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    if (text != dateText_) {
      dateText_ = text;
      emit currentDateTextChanged();
    }
    // Again at the start of the next minute.
    const std::int64_t intoMinute = ((micros / 1000) % 60000 + 60000) % 60000;
    minuteTimer_.start(static_cast<int>(60000 - intoMinute), [this] { refreshDate(); });
  });
}

void ShareViewController::setText(const QString& text) {
  kit::guarded(kArea, "setText", [&] {
    // Once the user has edited the draft, what the editor holds is what a
    // save writes: the refused part is not in it and never will be.
    if (text != model_.text()) model_.setInputRefused(false);
    model_.setText(text);
  });
}

int ShareViewController::paste(int selectionStart, int selectionEnd, bool fromSelection) {
  int caret = -1;
  kit::guarded(kArea, "paste", [&] {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || (fromSelection && !clipboard->supportsSelection())) return;
    const QString pasted = clipboard->text(fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
    const QString& text = model_.text();
    const qsizetype from = std::clamp<qsizetype>(std::min(selectionStart, selectionEnd), 0, text.size());
    const qsizetype to = std::clamp<qsizetype>(std::max(selectionStart, selectionEnd), from, text.size());
    const QByteArray before = QStringView(text).left(from).toUtf8();
    const QByteArray added = pasted.toUtf8();
    const QByteArray after = QStringView(text).mid(to).toUtf8();
    const auto editorBytes = static_cast<std::size_t>(before.size() + added.size() + after.size());
    if (editorBytes <= kEditorWholeBytes) return;  // the editor pastes it
    if (static_cast<std::int64_t>(editorBytes + model_.rest().bytes().size()) > kMaxDotTextBytes) {
      // The draft could not be saved any more: it stays as it is.
      model_.setErrorMessage(strings().text(QStringLiteral("share_too_large")));
      caret = static_cast<int>(to);
      return;
    }
    std::string draft;
    draft.reserve(editorBytes + model_.rest().bytes().size());
    draft.append(before.constData(), static_cast<std::size_t>(before.size()))
        .append(added.constData(), static_cast<std::size_t>(added.size()))
        .append(after.constData(), static_cast<std::size_t>(after.size()))
        .append(model_.rest().bytes());
    const auto pastedEnd = static_cast<std::size_t>(before.size() + added.size());
    model_.setInputRefused(false);
    const std::size_t cut = model_.setDraft(std::move(draft));
    // The caret after what was pasted, or at the editor's end when that
    // lies in the rest.
    caret = static_cast<int>(pastedEnd <= cut ? from + pasted.size() : model_.text().size());
  });
  return caret;
}

void ShareViewController::loadSharedInput() {
  kit::guarded(kArea, "loadSharedInput", [&] {
    if (started_) return;  // the draft is composed once per request
    started_ = true;
    platform::ExtensionContext* context = services().context;
    const auto items = context ? context->inputItems() : std::vector<platform::ExtensionItem>{};
    if (items.empty()) {
      model_.setIsLoading(false);
      return;
    }
    auto collection = std::make_shared<Collection>();
    collection->controller = this;
    for (const auto& item : items) {
      {
        std::lock_guard guard(collection->lock);
        if (auto t = trimmed(item.attributedTitle); !t.empty()) collection->titles.push_back(t);
        if (auto t = trimmed(item.attributedContentText); !t.empty()) {
          collection->texts.push_back(t);
        }
      }
      for (const auto& provider : item.attachments) {
        if (!provider) continue;
        using platform::ItemType;
        std::optional<ItemType> type;
        for (ItemType candidate : {ItemType::PropertyList, ItemType::Url, ItemType::PlainText}) {
          if (provider->hasItem(candidate)) {
            type = candidate;
            break;
          }
        }
        if (!type) continue;
        {
          std::lock_guard guard(collection->lock);
          ++collection->pending;
        }
        const ItemType chosen = *type;
        provider->loadItem(chosen, [collection, chosen](const QVariant& value, const auto& error) {
          if (error) {
            collection->leave({}, {}, {}, collection, error);
            return;
          }
          std::string title, text, link;
          kit::guarded(kArea, "load attachment", [&] {
            switch (chosen) {
              case ItemType::PropertyList: {
                const QVariant results = value.toMap().value(platform::kPreprocessingResultsKey);
                if (results.metaType().id() == QMetaType::QVariantMap) {
                  const QVariantMap map = results.toMap();
                  const QVariant t = map.value(QStringLiteral("title"));
                  const QVariant u = map.value(QStringLiteral("URL"));
                  if (isText(t)) title = trimmed(t.toString());
                  if (isText(u)) link = trimmed(u.toString());
                }
                break;
              }
              case ItemType::Url:
                if (value.metaType().id() == QMetaType::QUrl) {
                  const QUrl url = value.toUrl();
                  if (url.isValid()) link = trimmed(url.toString(QUrl::FullyEncoded));
                } else if (isText(value)) {
                  link = trimmed(value.toString());
                }
                break;
              case ItemType::PlainText:
                if (isText(value)) {
                  text = trimmed(value.toString());
                } else if (value.metaType().id() == QMetaType::QByteArray) {
                  // UTF-8 as read from standard input.
                  const QByteArray bytes = value.toByteArray();
                  text = trimUnicode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
                }
                break;
            }
          });
          collection->leave(std::move(title), std::move(text), std::move(link), collection);
        });
      }
    }
    collection->leave({}, {}, {}, collection);  // the walk is done
  });
}

void ShareViewController::finalStep(Collection& collection) {
  // Only the final step takes the lists, after the last load left.
  std::string draft =
      composeDraft(std::move(collection.titles), std::move(collection.texts), std::move(collection.links));
  std::optional<QString> refusal;
  if (static_cast<std::int64_t>(draft.size()) > kMaxDotTextBytes) {
    // More than a dot holds: it could never be saved.
    refusal = strings().text(QStringLiteral("share_too_large"));
  } else {
    model_.setDraft(std::move(draft));
    if (!collection.errors.empty()) refusal = wording(collection.errors.front());
  }
  if (refusal) {
    // What was shared could not be taken whole: saving the rest untouched
    // would pass for the whole, so it waits for the user's edit.
    qCDebug(log::category(kArea)).noquote() << "shared input refused:" << *refusal;
    model_.setErrorMessage(std::move(refusal));
    model_.setInputRefused(true);
  }
  model_.setIsLoading(false);
}

void ShareViewController::handleSave() {
  kit::guarded(kArea, "handleSave", [&] {
    if (!model_.canSave() || ended_) return;
    model_.setIsSaving(true);
    model_.setErrorMessage(std::nullopt);
    const ShareServices s = services();
    try {
      std::optional<std::string> container;
      if (s.appGroup) {
        if (auto path = s.appGroup->containerPath(platform::kVelmorAppGroupId)) {
          container = path->toStdString();
        }
      }
      DotInboxWriter::write(model_.draftUtf8(), kSource, now(), container);
    } catch (const std::exception& e) {
      model_.setIsSaving(false);
      const auto* failure = dynamic_cast<const DotInboxWriter::Failure*>(&e);
      model_.setErrorMessage(failure ? wording(*failure) : QString::fromUtf8(e.what()));
      return;
    }
    // The dot is handed off: a failed widget reload is only printed.
    if (s.widgets) {
      kit::guarded(kArea, "reloadAllTimelines", [&] { s.widgets->reloadAllTimelines(); });
    }
    model_.setIsSaving(false);
    model_.setSavedSuccessfully(true);
    finishTimer_.start(kFinishDelayMs, [this] { finishRequest(); });
  });
}

void ShareViewController::finishRequest() {
  kit::guarded(kArea, "finishRequest", [&] {
    if (ended_) return;
    if (auto* context = services().context) {
      ended_ = true;
      context->completeRequest();
    }
  });
}

void ShareViewController::handleCancel() {
  kit::guarded(kArea, "handleCancel", [&] {
    if (ended_) return;
    if (auto* context = services().context) {
      ended_ = true;
      finishTimer_.cancel();
      context->cancelRequest({kErrorDomain, kCancelledCode});
    }
  });
}

}  // namespace velmor::dropquill
