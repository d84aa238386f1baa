/*
 * Implements the program's message and input boxes with Qt dialogs. createMessageBox turns the
 * style bits into a button set, an icon and a default button, and tags each button with its answer
 * code in a "vbAnswer" property. msgBox runs the box modally over the active window and reads that
 * property back through answerOf. Boxes without a Cancel choice get a filter that swallows Esc and
 * close requests, and they lose their close button, so only a button press ends them.
 * installQtPrompt hands one static instance to rt::setPrompt.
 */
#include "platform/ui/QtPrompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {

// Links a Qt standard button, the answer code it stands for and its caption, which is UTF-8 and
// becomes a QString when the button is made.
struct ButtonSpec {
  QMessageBox::StandardButton standard;
  int answer;
  const char* text;
};

QList<ButtonSpec> buttonsOf(int style) {
  const ButtonSpec ok{QMessageBox::Ok, rt::vbOK, "Aceptar"};
  const ButtonSpec cancel{QMessageBox::Cancel, rt::vbCancel, "Cancelar"};
  const ButtonSpec abort{QMessageBox::Abort, rt::vbAbort, "Anular"};
  const ButtonSpec retry{QMessageBox::Retry, rt::vbRetry, "Reintentar"};
  const ButtonSpec ignore{QMessageBox::Ignore, rt::vbIgnore, "Omitir"};
  const ButtonSpec yes{QMessageBox::Yes, rt::vbYes, "Sí"};
  const ButtonSpec no{QMessageBox::No, rt::vbNo, "No"};
  // The low three bits select the button set. Any value outside the listed sets falls back to a
  // lone OK button.
  switch (style & 7) {
    case rt::vbOKCancel: return {ok, cancel};
    case rt::vbAbortRetryIgnore: return {abort, retry, ignore};
    case rt::vbYesNoCancel: return {yes, no, cancel};
    case rt::vbYesNo: return {yes, no};
    case rt::vbRetryCancel: return {retry, cancel};
    default: return {ok};
  }
}

QMessageBox::Icon iconOf(int style) {
  // Bits 0x70 select the icon; any other value in those bits gives no icon.
  switch (style & 0x70) {
    case rt::vbCritical: return QMessageBox::Critical;
    case rt::vbQuestion: return QMessageBox::Question;
    case rt::vbExclamation: return QMessageBox::Warning;
    case rt::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Texts keep CR LF inside the program; a window shows plain line breaks.
QString forDisplay(QString text) {
  // CR LF pairs are replaced first so each becomes a single break; lone CRs left after that become
  // breaks too.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// Boxes without a Cancel button (Abort/Retry/Ignore, Yes/No) cannot be dismissed: the user must answer.
class NoEscapeFilter : public QObject {
 public:
  using QObject::QObject;
  // Swallows Esc key presses and every Close event. Ignoring the Close event keeps the window
  // open.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// Prefers a running modal dialog, so the box stacks over it. The result is null when the program
// has no active window.
QWidget* activeParent() { return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow(); }

}  // namespace

QString defaultPromptTitle() {
  const QString name = QCoreApplication::applicationName();
  return name.isEmpty() ? QStringLiteral("Zentora") : name;
}

// The caller owns the returned box; parent may be null.
QMessageBox* QtPrompt::createMessageBox(const QString& text, int style, const QString& title, QWidget* parent) {
  auto* box = new QMessageBox(parent);
  box->setWindowTitle(title.isEmpty() ? defaultPromptTitle() : title);
  box->setText(forDisplay(text));
  box->setIcon(iconOf(style));
  const QList<ButtonSpec> specs = buttonsOf(style);
  QList<QPushButton*> buttons;
  for (const ButtonSpec& spec : specs) {
    QPushButton* b = box->addButton(spec.standard);
    b->setText(QString::fromUtf8(spec.text));
    b->setProperty("vbAnswer", spec.answer);
    buttons.append(b);
    // When a Cancel button is present, it is what Esc answers.
    if (spec.answer == rt::vbCancel) box->setEscapeButton(b);
  }
  // A one-button box lets Esc answer with its only button.
  if (specs.size() == 1) box->setEscapeButton(buttons.first());
  const int kind = style & 7;
  if (kind == rt::vbAbortRetryIgnore || kind == rt::vbYesNo) {
    box->installEventFilter(new NoEscapeFilter(box));
    box->setWindowFlag(Qt::WindowCloseButtonHint, false);
  }
  // Bits 0x300 give the zero-based index of the default button. An index past the set falls back
  // to the first button: 0x200 (index 2) on Yes/No picks Yes.
  const int defaultIndex = (style & 0x300) >> 8;
  box->setDefaultButton(buttons.value(defaultIndex < buttons.size() ? defaultIndex : 0));
  return box;
}

// A null button, or one without a numeric "vbAnswer" property, counts as vbCancel.
int QtPrompt::answerOf(const QAbstractButton* button) {
  if (!button) return rt::vbCancel;
  bool ok = false;
  const int answer = button->property("vbAnswer").toInt(&ok);
  return ok ? answer : rt::vbCancel;
}

int QtPrompt::msgBox(const QString& text, int style, const QString& title) {
  QMessageBox* box = createMessageBox(text, style, title, activeParent());
  box->exec();
  int answer = answerOf(box->clickedButton());
  // Closed by the window manager without a button: the escape answer, else the first button's.
  if (!box->clickedButton()) answer = box->escapeButton() ? answerOf(box->escapeButton()) : rt::firstButtonOf(style);
  // The box was made with new and is deleted here; its filter is its child and goes with it.
  delete box;
  return answer;
}

// Returns nullopt when the user cancels or closes the dialog. Otherwise it returns the typed text,
// which may be empty.
std::optional<QString> QtPrompt::inputBox(const QString& text, const QString& title, const QString& defaultText) {
  QInputDialog dialog(activeParent());
  dialog.setWindowTitle(title.isEmpty() ? defaultPromptTitle() : title);
  dialog.setLabelText(forDisplay(text));
  dialog.setTextValue(defaultText);
  dialog.setOkButtonText(QStringLiteral("Aceptar"));
  dialog.setCancelButtonText(QStringLiteral("Cancelar"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

void installQtPrompt() {
  // A function-local static: repeated calls hand the same instance to rt::setPrompt, and it lives
  // until the program ends.
  static QtPrompt prompt;
  rt::setPrompt(&prompt);
}

}  // namespace ui
