/*
 * Routes every message box and input box through one current prompt: an installed, non-owned one,
 * or else a console fallback that answers the default button. `firstButtonOf` gives that default
 * both to the console prompt and to `ScriptedPrompt` once its script runs out.
 */
#include "platform/runtime/Prompt.h"

#include <cstdio>

namespace rt {
namespace {

// Until a window prompt is installed: nobody can answer, so the default button is taken and the text kept
// on stderr for whoever reads the console.
class ConsolePrompt : public Prompt {
 public:
  int msgBox(const QString& text, int style, const QString& title) override {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title.isEmpty() ? QStringLiteral("Zentora") : title), qUtf8Printable(text));
    std::fflush(stderr);
    return firstButtonOf(style);
  }
  std::optional<QString> inputBox(const QString& text, const QString& title, const QString& defaultText) override {
    // Echoes the question to stderr and answers the default text, as if OK were pressed.
    msgBox(text, vbOKOnly, title);
    return defaultText;
  }
};

Prompt* g_prompt = nullptr;

}  // namespace

Prompt& prompt() {
  static ConsolePrompt console;
  return g_prompt ? *g_prompt : console;
}

void setPrompt(Prompt* p) { g_prompt = p; }

int MsgBox(const QString& text, int style, const QString& title) { return prompt().msgBox(text, style, title); }

QString InputBox(const QString& text, const QString& title, const QString& defaultText) {
  return prompt().inputBox(text, title, defaultText).value_or(QString());
}

int firstButtonOf(int style) {
  // The low three bits hold the button set; icon and default-button flags are dropped, so 18
  // (kErrorButtons) gives 2 and vbAbort, and vbDefaultButton2 does not change the answer.
  switch (style & 7) {
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNoCancel:
    case vbYesNo: return vbYes;
    case vbRetryCancel: return vbRetry;
    default: return vbOK;
  }
}

int ScriptedPrompt::msgBox(const QString& text, int style, const QString& title) {
  shown.append(Shown{text, style, title});
  // Scripted answers are used up in order.
  return m_answers.isEmpty() ? firstButtonOf(style) : m_answers.takeFirst();
}

std::optional<QString> ScriptedPrompt::inputBox(const QString& text, const QString& title, const QString& defaultText) {
  inputShown.append(Shown{text, 0, title});
  return m_inputs.isEmpty() ? std::optional<QString>(defaultText) : m_inputs.takeFirst();
}

}  // namespace rt
