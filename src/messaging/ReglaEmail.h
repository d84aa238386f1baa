#pragma once
#include <QString>

#include "platform/runtime/Value.h"

// A mailing rule of the view v_ma_email: how a voucher type is mailed.
struct ReglaEmail {
  bool SinConfirmacion = false;  // sent at once, without showing the window (Null counts as False)
  rt::Value De, Para, Asunto, mensaje;
};

// The rule in force (baja = 0) whose codigoactivador holds `TC` (blanks around it ignored). The type is
// looked up as a part of the text (LIKE, its wildcards escaped); a rule that names the type as a whole word
// comes first, then the rules in the order of their codigoactivador, so "FC" takes the "FC" rule even when
// an "FCE" rule exists. False when there is none or the type is blank. Errors raise (rt::VbError).
bool BuscaReglaEmail(const QString& TC, ReglaEmail& regla);

// True when `codigoactivador` names `TC` as a whole word (words: runs of letters, digits, "@" and "_"),
// without regard to case.
bool NombraTipo(const QString& codigoactivador, const QString& TC);
