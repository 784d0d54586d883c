/*
 * Holds the state of a share composer as Qt properties: the typed text with its blank flag and
 * character count, the loading, saving, saved and refused flags, and an optional error message.
 * Every flag setter wraps its change in changing(), which samples canSave() before and after the
 * change, so canSaveChanged is emitted only when the answer flips. Each setter returns early on an
 * unchanged value, so a repeated value fires no signal.
 */
#include "share_composer_model.h"

#include "base/unicode_text.h"
#include "core/share_draft.h"

namespace velmor::share {

ShareComposerModel::ShareComposerModel(QObject* parent) : QObject(parent) {}

bool ShareComposerModel::canSave() const {
  // Saving is open only while nothing loads or saves, no save has succeeded yet, the text is not
  // blank and input is not refused; any one of these flags closes it.
  return !isLoading_ && !isSaving_ && !savedSuccessfully_ && !blank_ && !inputRefused_;
}

template <class F>
void ShareComposerModel::changing(F&& change) {
  const bool before = canSave();
  change();
  if (canSave() != before) emit canSaveChanged();
}

void ShareComposerModel::setText(const QString& text) {
  if (text == text_) return;
  changing([&] {
    text_ = text;
    const QByteArray utf8 = text_.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    blank_ = isBlank(view);
    // Blank text counts as 0 without calling characterCount; any other text is counted over its
    // UTF-8 bytes.
    characterCount_ = blank_ ? 0 : static_cast<int>(share::characterCount(view));
  });
  emit textChanged();
}

void ShareComposerModel::setIsLoading(bool value) {
  if (value == isLoading_) return;
  changing([&] { isLoading_ = value; });
  emit isLoadingChanged();
}

void ShareComposerModel::setInputRefused(bool value) {
  if (value == inputRefused_) return;
  changing([&] { inputRefused_ = value; });
}

void ShareComposerModel::setIsSaving(bool value) {
  if (value == isSaving_) return;
  changing([&] { isSaving_ = value; });
  emit isSavingChanged();
}

void ShareComposerModel::setSavedSuccessfully(bool value) {
  if (value == savedSuccessfully_) return;
  changing([&] { savedSuccessfully_ = value; });
  emit savedSuccessfullyChanged();
}

void ShareComposerModel::setErrorMessage(std::optional<QString> message) {
  // The error message plays no part in canSave, so it is set without going through changing().
  if (message == errorMessage_) return;
  errorMessage_ = std::move(message);
  emit errorMessageChanged();
}

}  // namespace velmor::share
