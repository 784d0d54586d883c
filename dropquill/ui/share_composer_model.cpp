#include "dropquill/ui/share_composer_model.h"

#include "base/unicode_text.h"
#include "dropquill/core/share_draft.h"

namespace velmor::dropquill {

ShareComposerModel::ShareComposerModel(QObject* parent) : QObject(parent) {}

bool ShareComposerModel::canSave() const {
  return !isLoading_ && !isSaving_ && !savedSuccessfully_ && !blank_ && !inputRefused_;
}

namespace {

bool hasRunLongerThan(const QString& text, qsizetype limit) {
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > limit) return true;
  }
  return false;
}

}  // namespace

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
    characterCount_ = blank_ ? 0 : static_cast<int>(dropquill::characterCount(view));
  });
  // The editor never lays out a long run between words: it breaks anywhere
  // before it takes such a text, and between words only once it holds the
  // new one.
  const bool anywhere = hasRunLongerThan(text_, kLongRun);
  const bool changed = anywhere != breaksAnywhere_;
  breaksAnywhere_ = anywhere;
  if (changed && anywhere) emit breaksAnywhereChanged();
  emit textChanged();
  if (changed && !anywhere) emit breaksAnywhereChanged();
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
  if (message == errorMessage_) return;
  errorMessage_ = std::move(message);
  emit errorMessageChanged();
}

}  // namespace velmor::dropquill
