#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace rt {

// Message-box styles and answers with the platform's numbers; callers and logs depend on them.
enum MsgStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
// The error dialogs' buttons unless a caller says otherwise: Abort/Retry/Ignore with the critical icon (18).
inline constexpr int kErrorButtons = vbAbortRetryIgnore + vbCritical;

// Every message box and input box of the program goes through the current prompt, so tests answer them.
class Prompt {
 public:
  virtual ~Prompt() = default;
  // Shows `text` with the buttons and icon of `style`; returns the MsgResult of the pressed button.
  virtual int msgBox(const QString& text, int style, const QString& title) = 0;
  // Input box; nullopt when cancelled.
  virtual std::optional<QString> inputBox(const QString& text, const QString& title, const QString& defaultText) = 0;
};

// The current prompt (a Qt one installed by the application; until then a console one that answers the
// first button and writes the text to stderr).
Prompt& prompt();
// Installs a prompt (not owned); nullptr restores the default.
void setPrompt(Prompt* p);

// MsgBox(text, style, title) as the original called it.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());
// InputBox: "" when cancelled, as the platform returned it.
QString InputBox(const QString& text, const QString& title = QString(), const QString& defaultText = QString());

// A prompt that answers from a script and records what was shown (tests).
class ScriptedPrompt : public Prompt {
 public:
  struct Shown {
    QString text;
    int style = 0;
    QString title;
  };
  // Answers given in order; when the script runs out, the first button of the style is answered
  // (and an input box is answered with its default text, as if OK were pressed).
  void answer(int result) { m_answers.append(result); }
  void answerInput(std::optional<QString> text) { m_inputs.append(text); }

  int msgBox(const QString& text, int style, const QString& title) override;
  std::optional<QString> inputBox(const QString& text, const QString& title, const QString& defaultText) override;

  QList<Shown> shown;       // every message box, in order
  QList<Shown> inputShown;  // every input box, in order (style 0)

 private:
  QList<int> m_answers;
  QList<std::optional<QString>> m_inputs;
};

// Installs a prompt for the lifetime of a scope.
class ScopedPrompt {
 public:
  explicit ScopedPrompt(Prompt& p) { setPrompt(&p); }
  ~ScopedPrompt() { setPrompt(nullptr); }
  ScopedPrompt(const ScopedPrompt&) = delete;
  ScopedPrompt& operator=(const ScopedPrompt&) = delete;
};

// The first (default) button's answer of a style: vbOK for 0/1, vbAbort for 2, vbYes for 3/4, vbRetry for 5.
int firstButtonOf(int style);

}  // namespace rt
