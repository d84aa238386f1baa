#pragma once
#include <QPointer>
#include <QString>
#include <optional>

#include "platform/runtime/Value.h"

class Lbf_CtrlDisplay;

// The progress banner a long operation shows while it works; the operation polls it for a cancel.
// Every operation on a closed banner first creates a fresh window.
class Dll_Display {
 public:
  Dll_Display() = default;
  ~Dll_Display();
  Dll_Display(const Dll_Display&) = delete;
  Dll_Display& operator=(const Dll_Display&) = delete;

  // Opens the banner (modeless) with `Titulo`; the Cancel button shows only when `PermiteCancelar`.
  void CartelInicio(const QString& Titulo, bool PermiteCancelar);
  // Sets the lines that are given (a Null value clears its line), repaints, lets pending events run and
  // reports in `Cancelado` whether the user pressed Cancel since the banner opened.
  void CartelMostrar(bool& Cancelado, const std::optional<rt::Value>& L1 = std::nullopt, const std::optional<rt::Value>& l2 = std::nullopt,
                     const std::optional<rt::Value>& l3 = std::nullopt);
  // Hides and destroys the window; the next operation starts with a fresh one.
  void CartelCerrar();
  // Keeps the banner above every other window (true) or not, leaving its position and size alone.
  void Siempre_Visible(bool valor);

  // The window while the banner is open (tests and callers that place it); nullptr when closed.
  Lbf_CtrlDisplay* ventana() const { return m_form.data(); }

 private:
  Lbf_CtrlDisplay& form();
  static QString TextoSinNulo(const rt::Value& v);

  QPointer<Lbf_CtrlDisplay> m_form;
};

// The program-wide progress banner, created on first use and kept for the whole run.
Dll_Display& gCartel();
