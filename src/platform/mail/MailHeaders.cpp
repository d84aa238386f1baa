#include "platform/mail/MailHeaders.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUuid>

namespace mail {

namespace {

constexpr int kLineaSugerida = 78;  // RFC 5322: lines should stay within 78 characters
constexpr int kLineaMaxima = 998;   // and must stay within 998

bool esAsciiImprimible(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
  return true;
}

// Text with an "@" that has text on both sides, and no blanks, brackets, separators or quotes: what a
// reader takes for an address, well formed or not.
bool pareceDireccion(const QString& t) {
  if (t.isEmpty() || !esTextoDeCabecera(t)) return false;
  for (QChar c : t)
    if (c.isSpace() || c == '<' || c == '>' || c == ',' || c == ';' || c == '"') return false;
  const qsizetype at = t.lastIndexOf('@');
  return at > 0 && at < t.size() - 1;
}

// "local@domain" alone, well formed: one "@", and neither part with an empty piece between dots
// ("a..b@x.com", "a@x..com", ".a@x.com"), which a server refuses only after earlier messages went out.
QString direccionSimple(const QString& t) {
  if (!pareceDireccion(t) || t.count('@') != 1) return {};
  for (const QString& parte : t.split('@'))
    if (parte.split('.').contains(QString())) return {};
  return t;
}

// RFC 2047 encoded words ("=?UTF-8?B?...?=", "=?ISO-8859-1?Q?...?=") decoded as a reader decodes them, even
// inside quotes; blanks between two encoded words dropped. A charset this build cannot convert is read as
// Latin-1: the letters of an address are ASCII in every charset a reader would take.
QString palabrasDecodificadas(const QString& text) {
  static const QRegularExpression palabra(QStringLiteral("=\\?([^?\\s]+)\\?([BbQq])\\?([^?\\s]*)\\?=(?:\\s+(?==\\?))?"));
  QString out;
  qsizetype desde = 0;
  for (const QRegularExpressionMatch& m : palabra.globalMatch(text)) {
    out += text.mid(desde, m.capturedStart() - desde);
    desde = m.capturedEnd();
    const QByteArray datos = m.captured(3).toLatin1();
    QByteArray bytes;
    if (m.captured(2).compare(QLatin1String("B"), Qt::CaseInsensitive) == 0) {
      bytes = QByteArray::fromBase64(datos);
    } else {
      QByteArray q = datos;
      q.replace('_', ' ');
      bytes = QByteArray::fromPercentEncoding(q, '=');
    }
    QStringDecoder decodificador(m.captured(1).section('*', 0, 0).toLatin1().constData());
    out += decodificador.isValid() ? QString(decodificador.decode(bytes)) : QString::fromLatin1(bytes);
  }
  return out + text.mid(desde);
}

// The name as a reader may end up seeing it: encoded words decoded, compatibility forms folded (NFKC: a
// fullwidth "＠" becomes "@"), invisible characters dropped, and no blank left beside an "@" or a dot.
QString nombreNormalizado(const QString& visible) {
  QString t = palabrasDecodificadas(visible).normalized(QString::NormalizationForm_KC);
  t.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
  static const QRegularExpression blancos(QStringLiteral("\\s*([@.])\\s*"));
  return t.replace(blancos, QStringLiteral("\\1"));
}

// The display name as a reader shows it (quotes and escapes removed); false when a bracket or separator
// stands outside quotes, or a quote is left open.
bool nombreVisible(const QString& nombre, QString& visible) {
  bool citado = false;
  for (qsizetype i = 0; i < nombre.size(); ++i) {
    const QChar c = nombre[i];
    if (citado && c == '\\' && i + 1 < nombre.size()) {
      visible += nombre[++i];
      continue;
    }
    if (c == '"') {
      citado = !citado;
      continue;
    }
    if (!citado && (c == '<' || c == '>' || c == ',' || c == ';')) return false;
    visible += c;
  }
  return !citado;
}

// True when the name a reader sees holds an address other than `direccion`, alone or among words, quotes
// or brackets ("Ana <a@banco.com>"): the reader would take it for the address the mail goes to. The name is
// read as it stands and once normalised ("ana @ banco.com", "ana＠banco.com", an encoded word); what the
// normalising joins counts only when it has a dotted domain, so "Ventas @ Empresa" stays a name.
bool muestraOtraDireccion(const QString& visible, const QString& direccion) {
  static const QRegularExpression separadores(QStringLiteral("[\\s<>()\\[\\],;:\"']+"));
  const auto otra = [&](const QString& palabra) { return palabra.compare(direccion, Qt::CaseInsensitive) != 0; };
  for (const QString& palabra : visible.split(separadores, Qt::SkipEmptyParts))
    if (pareceDireccion(palabra) && otra(palabra)) return true;
  for (const QString& palabra : nombreNormalizado(visible).split(separadores, Qt::SkipEmptyParts)) {
    const QString dominio = palabra.section('@', -1);
    if (pareceDireccion(palabra) && dominio.contains('.') && !dominio.endsWith('.') && otra(palabra)) return true;
  }
  return false;
}

// RFC 2047 base64 words: 75 - len("=?UTF-8?B??=") = 63 base64 characters, so at most 45 bytes of UTF-8
// per word; words are folded onto lines of their own.
QByteArray palabrasCodificadas(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  QByteArray out;
  qsizetype i = 0;
  while (i < utf8.size()) {
    qsizetype n = std::min<qsizetype>(45, utf8.size() - i);
    // Never cut a multi-byte sequence: step back over continuation bytes.
    while (n > 0 && i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) --n;
    if (!out.isEmpty()) out += "\r\n ";
    out += "=?UTF-8?B?" + utf8.mid(i, n).toBase64() + "?=";
    i += n;
  }
  return out;
}

// ASCII text folded before a word that would pass 78 characters; empty when a single word passes 998.
QByteArray plegadaEnBlancos(const QByteArray& ascii, int usado) {
  QByteArray out;
  qsizetype linea = usado;
  bool primera = true;
  for (const QByteArray& palabra : ascii.split(' ')) {
    if (!primera) {
      // A continuation line never holds blanks only: fold only before a word.
      if (!palabra.isEmpty() && linea + 1 + palabra.size() > kLineaSugerida) {
        out += "\r\n";
        linea = 0;
      }
      out += ' ';
      ++linea;
    }
    primera = false;
    out += palabra;
    linea += palabra.size();
    if (linea > kLineaMaxima) return {};
  }
  return out;
}

// Characters on the last line of a folded value.
qsizetype ultimaLinea(const QByteArray& valor) {
  const qsizetype nl = valor.lastIndexOf('\n');
  return nl < 0 ? valor.size() : valor.size() - nl - 1;
}

// RFC 2231 attribute characters travel as they are; any other byte as %XX.
bool esCaracterDeAtributo(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || QByteArray("!#$&+-.^_`|~").contains(c);
}

}  // namespace

bool esTextoDeCabecera(const QString& text) {
  for (QChar c : text) {
    const ushort u = c.unicode();
    if (u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029 || (u >= 0x80 && u < 0xa0)) return false;
  }
  return true;
}

std::optional<Direccion> leeDireccion(const QString& text) {
  const QString t = text.trimmed();
  const qsizetype open = t.lastIndexOf('<');
  if (open < 0) {
    const QString direccion = direccionSimple(t);
    if (direccion.isEmpty()) return std::nullopt;
    return Direccion{QString(), direccion};
  }
  const qsizetype close = t.indexOf('>', open);
  if (close < 0 || !t.mid(close + 1).trimmed().isEmpty() || !esTextoDeCabecera(t)) return std::nullopt;
  const QString direccion = direccionSimple(t.mid(open + 1, close - open - 1).trimmed());
  QString visible;
  if (direccion.isEmpty() || !nombreVisible(t.left(open), visible)) return std::nullopt;
  if (muestraOtraDireccion(visible, direccion)) return std::nullopt;
  return Direccion{visible.trimmed(), direccion};
}

QString motivoDireccionInvalida(const QString& text) {
  if (esTextoDeCabecera(text) && leeDireccion(text)) return QString();
  return QStringLiteral("la dirección \"%1\" no es válida").arg(text.simplified());
}

QString direccionDe(const QString& text) {
  const std::optional<Direccion> d = leeDireccion(text);
  return d ? d->direccion : QString();
}

QStringList separaDirecciones(const QString& text) {
  QStringList items;
  QString actual;
  bool citado = false, entreAngulos = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (citado) {
      actual += c;
      if (c == '\\' && i + 1 < text.size()) actual += text[++i];
      else if (c == '"') citado = false;
      continue;
    }
    if (c == '"') citado = true;
    else if (c == '<') entreAngulos = true;
    else if (c == '>') entreAngulos = false;
    else if ((c == ',' || c == ';') && !entreAngulos) {
      items << actual;
      actual.clear();
      continue;
    }
    actual += c;
  }
  items << actual;
  return items;
}

QByteArray codificaCabecera(const QString& text, int usado) {
  if (text.isEmpty()) return {};
  if (esAsciiImprimible(text)) {
    const QByteArray plegada = plegadaEnBlancos(text.toLatin1(), usado);
    if (!plegada.isEmpty()) return plegada;
  }
  return palabrasCodificadas(text);
}

QByteArray codificaDireccion(const Direccion& d) {
  if (d.nombre.isEmpty()) return d.direccion.toUtf8();
  QByteArray nombreCodificado;
  if (esAsciiImprimible(d.nombre) && d.nombre.size() <= kLineaSugerida) {
    QString q = d.nombre;
    q.replace('\\', "\\\\").replace('"', "\\\"");
    nombreCodificado = '"' + q.toLatin1() + '"';
  } else {
    nombreCodificado = palabrasCodificadas(d.nombre);
  }
  return nombreCodificado + " <" + d.direccion.toUtf8() + ">";
}

QByteArray codificaListaDirecciones(const QList<Direccion>& direcciones, int usado) {
  QByteArray out;
  qsizetype linea = usado;
  for (const Direccion& d : direcciones) {
    const QByteArray valor = codificaDireccion(d);
    if (!out.isEmpty()) {
      out += ',';
      const qsizetype primera = valor.contains('\n') ? valor.indexOf('\r') : valor.size();
      if (linea + 2 + primera > kLineaSugerida) {
        out += "\r\n";
        linea = 0;
      }
      out += ' ';
      linea += 2;
    }
    out += valor;
    linea = valor.contains('\n') ? ultimaLinea(valor) : linea + valor.size();
  }
  return out;
}

QString nombreAdjunto(const QString& nombre) {
  QString n = nombre;
  for (QChar& c : n)
    if (!esTextoDeCabecera(QString(c))) c = QLatin1Char('_');
  return n;
}

CabecerasAdjunto cabecerasAdjunto(const QString& nombre, const QByteArray& tipo) {
  const QString n = nombreAdjunto(nombre);
  bool simple = esAsciiImprimible(n) && n.size() <= kLineaSugerida - 12;
  for (QChar c : n)
    if (c == '"' || c == '\\') simple = false;
  if (simple) return {tipo + ";\r\n name=\"" + n.toLatin1() + "\"", "attachment;\r\n filename=\"" + n.toLatin1() + "\""};

  // RFC 2231: UTF-8 percent-encoded, in pieces of at most 60 characters that never cut an escape.
  QByteArray codificado;
  for (const char c : n.toUtf8()) {
    if (esCaracterDeAtributo(c)) codificado += c;
    else codificado += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).toUpper().rightJustified(2, '0');
  }
  QList<QByteArray> piezas;
  for (qsizetype i = 0; i < codificado.size();) {
    qsizetype largo = std::min<qsizetype>(60, codificado.size() - i);
    if (i + largo < codificado.size()) {
      const qsizetype escape = codificado.lastIndexOf('%', i + largo - 1);
      if (escape >= i && escape + 3 > i + largo) largo = escape - i;
    }
    piezas << codificado.mid(i, largo);
    i += largo;
  }
  QByteArray disposicion = "attachment";
  if (piezas.size() == 1) {
    disposicion += ";\r\n filename*=UTF-8''" + piezas[0];
  } else {
    for (qsizetype i = 0; i < piezas.size(); ++i)
      disposicion += ";\r\n filename*" + QByteArray::number(i) + "*=" + (i == 0 ? "UTF-8''" : "") + piezas[i];
  }
  return {tipo + ";\r\n name=\"" + palabrasCodificadas(n) + "\"", disposicion};
}

QByteArray fechaCabecera(const QDateTime& when) {
  const QLocale c = QLocale::c();
  const int offset = when.offsetFromUtc();
  const int mins = std::abs(offset) / 60;
  return (c.toString(when, "ddd, d MMM yyyy HH:mm:ss ") + (offset < 0 ? '-' : '+') +
          QStringLiteral("%1%2").arg(mins / 60, 2, 10, QChar('0')).arg(mins % 60, 2, 10, QChar('0')))
      .toLatin1();
}

QByteArray nuevoMessageId(const QString& remitente) {
  const QString address = direccionDe(remitente);
  QString domain = address.mid(address.lastIndexOf('@') + 1);
  if (domain.isEmpty() || !esAsciiImprimible(domain)) domain = "localhost";
  return "<" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + domain.toLatin1() + ">";
}

}  // namespace mail
