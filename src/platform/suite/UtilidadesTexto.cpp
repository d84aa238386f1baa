/*
 * Text helpers for null values, replacing, padding, counting words and removing control
 * characters; each works on a copy except ReemplazaCaracter, which changes the caller's text.
 */
#include "platform/suite/Utilidades.h"

QString Utilidades::TextoNoNulo(const rt::Value& v) const {
  if (v.isNull() || v.isEmpty()) return QString();
  return v.toString();
}

QString Utilidades::ReemplazaCaracter(QString& Texto, const QString& Caracter, const std::optional<QString>& Reemplazo) const {
  // Only the first character of Caracter is searched for.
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
  // Truncation is on, so a longer text is cut to Largo.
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
    // Example: "  a bc\td " counts 3, one for each non-blank that starts the text or follows a
    // blank.
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  return words;
}

// Truncation is off: with Largo at or below the text length the text comes back unchanged.
QString Utilidades::RellenaIzquierda(const QString& Texto, int Largo) const { return Texto.rightJustified(Largo, QLatin1Char(' '), false); }

QString Utilidades::LimpiaTexto(const QString& Texto) const {
  QString out;
  out.reserve(Texto.size());
  for (QChar c : Texto) {
    // Only category Cc is dropped; format characters such as zero-width ones stay.
    const bool keep = c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.category() != QChar::Other_Control;
    if (keep) out.append(c);
  }
  return out;
}

QString Utilidades::LimpiaBuffer(const QString& Buffer) const {
  QString s = Buffer.left(Buffer.indexOf(QChar(0)));  // indexOf -1: the whole text
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == QLatin1Char(' ')) --n;
  return LimpiaTexto(s.left(n));
}

bool Utilidades::EstaEnLista(const QString& Valor, const QStringList& Lista) const { return Lista.contains(Valor, Qt::CaseInsensitive); }

// simplified() also turns tabs and line breaks into single blanks.
QString Utilidades::AjustaDescripcion(const QString& Texto) const { return Texto.simplified(); }
