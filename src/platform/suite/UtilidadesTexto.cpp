#include "platform/suite/Utilidades.h"

QString Utilidades::TextoNoNulo(const rt::Value& v) const {
  if (v.isNull() || v.isEmpty()) return QString();
  return v.toString();
}

QString Utilidades::ReemplazaCaracter(QString& Texto, const QString& Caracter,
                                      const std::optional<QString>& Reemplazo) const {
  if (!Caracter.isEmpty()) Texto.replace(Caracter.left(1), Reemplazo.value_or(QString()));
  return Texto;
}

QString Utilidades::Reemplaza(const QString& Texto, const QString& Buscar, const QString& Reemplazo) const {
  if (Buscar.isEmpty()) return Texto;
  return QString(Texto).replace(Buscar, Reemplazo);
}

QString Utilidades::ReemplazaTexto(const QString& Texto, const QString& Buscar, const QString& Reemplazo) const {
  return Reemplaza(Texto, Buscar, Reemplazo);
}

QString Utilidades::RellenaDerecha(const QString& Texto, int Largo) const {
  if (Largo <= 0) return QString();
  return Texto.leftJustified(Largo, QLatin1Char(' '), true);
}

QString Utilidades::AnchoFijo(const QString& Texto, std::optional<int> Ancho) const {
  if (!Ancho) return Texto.trimmed();
  return RellenaDerecha(Texto, *Ancho);
}

int Utilidades::CuentaPalabras(const QString& Texto) const {
  int words = 0;
  bool inWord = false;
  for (QChar c : Texto) {
    const bool blank = c.isSpace();
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  return words;
}


QString Utilidades::LimpiaTexto(const QString& Texto) const {
  QString t = Texto;
  for (QChar& c : t)
    if (c.category() == QChar::Other_Control || c == QChar(0xFF)) c = QLatin1Char(' ');
  return t.trimmed();
}

QString Utilidades::AjustaDescripcion(const QString& Texto) const { return Texto.simplified(); }
