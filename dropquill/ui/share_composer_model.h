#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <optional>
#include <string>

#include "dropquill/core/draft_rest.h"

namespace velmor::dropquill {

// The state of the share window, changed by ShareViewController and drawn by
// ShareExtensionView. Every assignment notifies; canSave and the character
// count follow from the fields. The draft is the editor's text followed by
// the rest of a draft too long for the editor (none for a shorter one).
class ShareComposerModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The share window's controller owns its model.")
  // What the editor holds: the draft, or the start of a long one.
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  // The draft goes on after the editor's text.
  Q_PROPERTY(bool hasRest READ hasRest NOTIFY restChanged)
  // The user-perceived characters of that rest, white space at its end aside.
  Q_PROPERTY(int restCharacterCount READ restCharacterCount NOTIFY restChanged)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
  Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
  Q_PROPERTY(bool savedSuccessfully READ savedSuccessfully NOTIFY savedSuccessfullyChanged)
  Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
  Q_PROPERTY(bool hasErrorMessage READ hasErrorMessage NOTIFY errorMessageChanged)
  Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
  // User-perceived characters of the whole draft trimmed (0 when it is blank).
  Q_PROPERTY(int characterCount READ characterCount NOTIFY textChanged)
  // The editor breaks its lines anywhere rather than between words: the text
  // holds a run without white space longer than kLongRun. Breaking between
  // words looks for a break to the end of such a run on every line, which
  // for a megabyte on one line takes minutes. A run that long is broken
  // anywhere in either mode; only the words beside it may now break inside.
  Q_PROPERTY(bool breaksAnywhere READ breaksAnywhere NOTIFY breaksAnywhereChanged)
  // The editor lays its text out with the shaper: the text holds an emoji
  // drawn from several characters (a skin tone, a flag, a joined group, a
  // keycap, a presentation selector), which without it shows its parts side
  // by side. Any other text goes without, so that a shared megabyte shows at
  // once (about 0.2 s for a megabyte of Latin lines, 0.7 s with the shaper).
  Q_PROPERTY(bool shapesText READ shapesText NOTIFY shapesTextChanged)

 public:
  static constexpr qsizetype kLongRun = 1000;

  explicit ShareComposerModel(QObject* parent = nullptr);

  const QString& text() const { return text_; }
  const DraftRest& rest() const { return rest_; }
  bool hasRest() const { return !rest_.empty(); }
  int restCharacterCount() const { return static_cast<int>(rest_.characterCount()); }
  // The whole draft in UTF-8: the editor's text and the rest.
  std::string draftUtf8() const;
  bool isLoading() const { return isLoading_; }
  bool isSaving() const { return isSaving_; }
  bool savedSuccessfully() const { return savedSuccessfully_; }
  const std::optional<QString>& errorMessage() const { return errorMessage_; }
  QString errorMessageText() const { return errorMessage_.value_or(QString()); }
  bool hasErrorMessage() const { return errorMessage_.has_value(); }
  bool canSave() const;
  int characterCount() const { return characterCount_; }
  bool breaksAnywhere() const { return breaksAnywhere_; }
  bool shapesText() const { return shapesText_; }
  // True when the draft trimmed of Unicode white space is empty.
  bool textIsBlank() const { return blank_; }
  // Part of the shared input could not be read: the draft cannot be saved
  // until the user edits it.
  bool inputRefused() const { return inputRefused_; }

  // The editor's text; the rest stays.
  void setText(const QString& text);
  // A new draft (UTF-8): the editor takes what it holds at once (editorCut),
  // the rest follows. Returns where the editor's part ends, in bytes.
  std::size_t setDraft(std::string draft);
  void setIsLoading(bool value);
  void setIsSaving(bool value);
  void setSavedSuccessfully(bool value);
  void setErrorMessage(std::optional<QString> message);
  void setInputRefused(bool value);

 signals:
  void textChanged();
  void restChanged();
  void isLoadingChanged();
  void isSavingChanged();
  void savedSuccessfullyChanged();
  void errorMessageChanged();
  void canSaveChanged();
  void breaksAnywhereChanged();
  void shapesTextChanged();

 private:
  template <class F>
  void changing(F&& change);
  void takeText(const QString& text);

  QString text_;
  DraftRest rest_;
  bool isLoading_ = true;
  bool isSaving_ = false;
  bool savedSuccessfully_ = false;
  std::optional<QString> errorMessage_;
  bool blank_ = true;
  bool inputRefused_ = false;
  int characterCount_ = 0;
  bool breaksAnywhere_ = false;
  bool shapesText_ = false;
};

}  // namespace velmor::dropquill
