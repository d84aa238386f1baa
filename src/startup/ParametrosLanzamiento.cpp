#include "startup/ParametrosLanzamiento.h"

namespace {

bool esParteDeNombre(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// A key starts at the beginning of the string, after a ";" or after a blank ("/x @Server=..."), but never
// inside a value: no "=" between the item's start (the last ";") and the key.
bool empiezaItem(const QString& p, qsizetype pos) {
  if (pos == 0) return true;  // (searching back from -1 would start at the end)
  if (!p.at(pos - 1).isSpace() && p.at(pos - 1) != QLatin1Char(';')) return false;
  const qsizetype item = p.lastIndexOf(QLatin1Char(';'), pos - 1) + 1;
  return !QStringView(p).mid(item, pos - item).contains(QLatin1Char('='));
}

// The key as a whole key at the start of an item from `desde` on: a longer key that starts with it
// ("@UsuarioLogeado" for "@Usuario") and key-like text inside a value are skipped.
qsizetype buscaClave(const QString& p, const QString& clave, qsizetype desde = 0) {
  while (true) {
    const qsizetype pos = p.indexOf(clave, desde, Qt::CaseInsensitive);
    if (pos < 0) return -1;
    const qsizetype fin = pos + clave.size();
    if ((fin >= p.size() || !esParteDeNombre(p.at(fin))) && empiezaItem(p, pos)) return pos;
    desde = pos + 1;
  }
}

// The value of the key found at `pos`: after the key up to the next ";" or the end.
QPair<qsizetype, qsizetype> valorEn(const QString& p, qsizetype pos, const QString& clave) {
  const qsizetype inicio = pos + clave.size();
  const qsizetype fin = p.indexOf(QLatin1Char(';'), inicio);
  return {inicio, fin < 0 ? p.size() : fin};
}

// The value as the reader gives it: without any "=", trimmed.
QString valor(const QString& p, QPair<qsizetype, qsizetype> rango) {
  return p.mid(rango.first, rango.second - rango.first).remove(QLatin1Char('=')).trimmed();
}

QString sinPuntoYComa(QString v) { return v.remove(QLatin1Char(';')); }

}  // namespace

QString LeeParametroLanzamiento(const QString& p, const QString& clave, const QString& porDefecto) {
  const qsizetype pos = buscaClave(p, clave);
  return pos < 0 ? porDefecto : valor(p, valorEn(p, pos, clave));
}

QVector<QPair<qsizetype, qsizetype>> RangosParametroLanzamiento(const QString& p, const QString& clave) {
  QVector<QPair<qsizetype, qsizetype>> out;
  for (qsizetype pos = buscaClave(p, clave); pos >= 0; pos = buscaClave(p, clave, pos + 1)) out.append(valorEn(p, pos, clave));
  return out;
}

ParametrosLanzamiento ParametrosLanzamiento::lee(const QString& p, QVector<QPair<qsizetype, qsizetype>>* rangosClave) {
  ParametrosLanzamiento r;
  r.parametroAdicional = LeeParametroLanzamiento(p, QStringLiteral("@ParametroAdicional"));
  r.menu = LeeParametroLanzamiento(p, QStringLiteral("@Menu"));
  r.conexion.server = LeeParametroLanzamiento(p, QStringLiteral("@Server"));
  r.conexion.database = LeeParametroLanzamiento(p, QStringLiteral("@DbName"));
  r.conexion.user = LeeParametroLanzamiento(p, QStringLiteral("@Usuario"));
  const auto rangos = RangosParametroLanzamiento(p, QStringLiteral("@Password"));
  if (!rangos.isEmpty()) r.conexion.password = valor(p, rangos.first());
  if (rangosClave) *rangosClave = rangos;
  r.usuarioLogeado = LeeParametroLanzamiento(p, QStringLiteral("@UsuarioLogeado"));
  r.caja = LeeParametroLanzamiento(p, QStringLiteral("@Caja"), QStringLiteral("1"));
  return r;
}

QString ParametrosLanzamiento::arma() const {
  return QStringLiteral(" ; @server=") + sinPuntoYComa(conexion.server) + QStringLiteral("; @dbname=") + sinPuntoYComa(conexion.database) +
         QStringLiteral("; @usuario=") + sinPuntoYComa(conexion.user) + QStringLiteral("; @Password=") + sinPuntoYComa(conexion.password) +
         QStringLiteral("; @ParametroAdicional=") + sinPuntoYComa(parametroAdicional) + QStringLiteral("; dorv@ ; @UsuarioLogeado = ") +
         sinPuntoYComa(usuarioLogeado) + QStringLiteral("; @Caja=") + sinPuntoYComa(caja) + QStringLiteral(";");
}
