#pragma once
#include <QPair>
#include <QString>
#include <QVector>

#include "platform/adodb/ConnectionData.h"

// The launch parameter string the programs of the suite hand each other on the command line:
// "@Key=value;" items, keys found without regard to case, values running to the next ";".
// It holds a password: never log or show it.
struct ParametrosLanzamiento {
  QString parametroAdicional;          // "@ParametroAdicional"
  QString menu;                        // "@Menu"
  adodb::ConnectionData conexion;      // "@Server", "@DbName", "@Usuario", "@Password" (no provider, no keywords)
  QString usuarioLogeado;              // "@UsuarioLogeado"
  QString caja = QStringLiteral("1");  // "@Caja"

  // Reads the eight keys of `p`; missing keys keep the defaults above. `rangosClave`, when given, receives
  // where every "@Password" value lies in `p` (RangosParametroLanzamiento): the same reading gives the
  // password and what to mask, so it is parsed once.
  static ParametrosLanzamiento lee(const QString& p, QVector<QPair<qsizetype, qsizetype>>* rangosClave = nullptr);
  // The string a sibling program is started with. Values lose every ";" so none can end its item early
  // and add a key of its own; "@Menu" is not written.
  QString arma() const;

  bool operator==(const ParametrosLanzamiento&) const = default;
};

// One key of a launch string: the text after the first occurrence of `clave` up to the next ";" or the
// end, without any "=", trimmed. The key counts only as a whole key ("@Usuario" does not match inside
// "@UsuarioLogeado") at the start of an item (the string's start or after ";"), so text inside a value
// never reads as a key.
// `porDefecto` when the key is missing.
QString LeeParametroLanzamiento(const QString& p, const QString& clave, const QString& porDefecto = QString());
// Where every occurrence of `clave` that the reader above counts as a key has its value in `p`: from just
// after the key to the next ";" or the end, [first, second). The first is the one LeeParametroLanzamiento
// reads; the password is masked over all of them.
QVector<QPair<qsizetype, qsizetype>> RangosParametroLanzamiento(const QString& p, const QString& clave);
