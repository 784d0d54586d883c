#include "dropquill/ui/share_composer_model.h"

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

// Whether `text` holds a character that joins or changes the emoji before
// it: a zero-width joiner, a combining keycap, the emoji presentation
// selector, a skin tone, a regional indicator (two make a flag) or a tag
// (subdivision flags).
bool hasEmojiSequence(const QString& text) {
  const QChar* c = text.constData();
  const QChar* end = c + text.size();
  for (; c != end; ++c) {
    const char16_t u = c->unicode();
    if (u == 0x200D || u == 0x20E3 || u == 0xFE0F) return true;
    if ((u == 0xD83C || u == 0xDB40) && c + 1 != end) {
      const char16_t low = c[1].unicode();
      if (u == 0xD83C && ((low >= 0xDFFB && low <= 0xDFFF) || (low >= 0xDDE6 && low <= 0xDDFF))) return true;
      if (u == 0xDB40 && low >= 0xDC20 && low <= 0xDC7F) return true;
    }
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

std::string ShareComposerModel::draftUtf8() const {
  const QByteArray utf8 = text_.toUtf8();
  std::string draft;
  draft.reserve(static_cast<std::size_t>(utf8.size()) + rest_.bytes().size());
  draft.append(utf8.constData(), static_cast<std::size_t>(utf8.size())).append(rest_.bytes());
  return draft;
}

void ShareComposerModel::setText(const QString& text) {
  if (text == text_) return;
  takeText(text);
}

std::size_t ShareComposerModel::setDraft(std::string draft) {
  const std::size_t cut = editorCut(draft);
  const QString text = QString::fromUtf8(draft.data(), static_cast<qsizetype>(cut));
  draft.erase(0, cut);
  const bool restChanges = !draft.empty() || !rest_.empty();
  rest_ = DraftRest(std::move(draft));
  if (restChanges) emit restChanged();
  takeText(text);
  return cut;
}

void ShareComposerModel::takeText(const QString& text) {
  changing([&] {
    text_ = text;
    const QByteArray utf8 = text_.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    // The rest counts with the editor's text, which alone changes as the
    // user types.
    blank_ = rest_.blankAfter(view);
    characterCount_ = blank_ ? 0 : static_cast<int>(rest_.characterCountAfter(view));
  });
  // The editor never lays out a long run between words: it breaks anywhere
  // before it takes such a text, and between words only once it holds the
  // new one.
  // Likewise the shaper is taken before such a text and given up after.
  const bool anywhere = hasRunLongerThan(text_, kLongRun);
  const bool breaksChanged = anywhere != breaksAnywhere_;
  breaksAnywhere_ = anywhere;
  const bool shapes = hasEmojiSequence(text_);
  const bool shapingChanged = shapes != shapesText_;
  shapesText_ = shapes;
  if (breaksChanged && anywhere) emit breaksAnywhereChanged();
  if (shapingChanged && shapes) emit shapesTextChanged();
  emit textChanged();
  if (breaksChanged && !anywhere) emit breaksAnywhereChanged();
  if (shapingChanged && !shapes) emit shapesTextChanged();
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
