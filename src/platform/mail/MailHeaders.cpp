#include "platform/mail/MailHeaders.h"

#include <QLocale>
#include <QUuid>

namespace mail {

bool esTextoDeCabecera(const QString& text) {
  for (QChar c : text) {
    const ushort u = c.unicode();
    if (u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029 || (u >= 0x80 && u < 0xa0)) return false;
  }
  return true;
}

QString direccionDe(const QString& text) {
  QString t = text.trimmed();
  const qsizetype open = t.lastIndexOf('<');
  if (open >= 0) {
    const qsizetype close = t.indexOf('>', open);
    if (close < 0 || !t.mid(close + 1).trimmed().isEmpty()) return {};
    t = t.mid(open + 1, close - open - 1).trimmed();
  }
  if (t.isEmpty() || !esTextoDeCabecera(t)) return {};
  for (QChar c : t)
    if (c.isSpace() || c == '<' || c == '>' || c == ',' || c == ';' || c == '"') return {};
  const qsizetype at = t.lastIndexOf('@');
  if (at <= 0 || at == t.size() - 1) return {};
  return t;
}

static bool esAsciiImprimible(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
  return true;
}

QByteArray codificaCabecera(const QString& text) {
  if (esAsciiImprimible(text)) return text.toLatin1();
  // 75 - len("=?UTF-8?B??=") = 63 base64 characters, so at most 45 bytes of UTF-8 per word.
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

QByteArray codificaDireccion(const QString& text) {
  const QString t = text.trimmed();
  const qsizetype open = t.lastIndexOf('<');
  if (open <= 0) return t.toLatin1();
  QString nombre = t.left(open).trimmed();
  if (nombre.size() >= 2 && nombre.startsWith('"') && nombre.endsWith('"')) nombre = nombre.mid(1, nombre.size() - 2);
  QByteArray nombreCodificado;
  if (esAsciiImprimible(nombre)) {
    QString q = nombre;
    q.replace('\\', "\\\\").replace('"', "\\\"");
    nombreCodificado = '"' + q.toLatin1() + '"';
  } else {
    nombreCodificado = codificaCabecera(nombre);
  }
  return nombreCodificado + " <" + direccionDe(t).toLatin1() + ">";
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
