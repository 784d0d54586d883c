/*
 * Keeps an annotation draft and a saving flag, and hands the trimmed draft to one submitter.
 * canSave() needs text that is not blank after Unicode trimming and no save in progress; setText()
 * signals stateChanged only when that answer flips. save() prefers the native onSubmit_ coroutine,
 * then a callable JS action, and fails otherwise. submitFinished(false) clears saving so the user
 * can retry; an accepted submit leaves saving on.
 */
#include "ui/views/annotation_composer_controller.h"

#include <QDebug>
#include <QRegularExpression>

#include "base/unicode_text.h"
#include "log/log.h"

namespace velmor::app {

namespace {
QString trimmed(const QString& text) { return QString::fromStdString(trimUnicode(text.toStdString())); }
}  // namespace

AnnotationComposerController::AnnotationComposerController(QObject* parent) : QObject(parent) {}

void AnnotationComposerController::setText(const QString& text) {
  if (text == text_) return;
  // canSave() is compared before and after, so typing inside a non-empty draft does not signal
  // stateChanged.
  const bool could = canSave();
  text_ = text;
  emit textChanged();
  if (could != canSave()) emit stateChanged();
}

bool AnnotationComposerController::canSave() const { return !saving_ && !trimmed(text_).isEmpty(); }

void AnnotationComposerController::setSubmitAction(const QJSValue& action) {
  submitAction_ = action;
  emit submitActionChanged();
}

void AnnotationComposerController::setSaving(bool saving) {
  if (saving == saving_) return;
  saving_ = saving;
  emit stateChanged();
}

void AnnotationComposerController::save() {
  try {
    // A second tap while saving, or a blank draft, does nothing.
    if (!canSave()) return;
    setSaving(true);
    const QString submitted = trimmed(text_);
    if (onSubmit_) {
      QCoro::Task<bool> task = onSubmit_(submitted);
      // The task's result is delivered to submitFinished() with this object as context.
      QCoro::connect(std::move(task), this, [this](bool accepted) { submitFinished(accepted); });
      return;
    }
    if (submitAction_.isCallable()) {
      const QJSValue result = submitAction_.call({QJSValue(submitted)});
      // A thrown JS error resets saving so the user can retry.
      if (result.isError()) {
        qCDebug(velmor::log::category("AnnotationComposer")).noquote() << "submit failed:" << result.toString();
        submitFinished(false);
      } else if (result.isBool()) {
        submitFinished(result.toBool());
      }
      return;  // undefined: the caller answers through submitFinished()
    }
    // With no submitter at all the save fails at once.
    submitFinished(false);
  } catch (const std::exception& e) {
    qCDebug(velmor::log::category("AnnotationComposer")).noquote() << "save failed:" << e.what();
    submitFinished(false);
  }
}

void AnnotationComposerController::submitFinished(bool accepted) {
  // Only a refusal clears saving; an acceptance leaves the controller in its saving state.
  if (!accepted) setSaving(false);
}

QString AnnotationComposerController::oneLine(const QString& text) {
  // With Unicode properties, \s also matches non-ASCII spaces, so every run of them, line feeds
  // included, becomes one space before trimming.
  static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
  return trimmed(QString(text).replace(space, QStringLiteral(" ")));
}

}  // namespace velmor::app
