#include "lookup/BusquedaConsulta.h"

#include <QRegularExpression>

#include "data/SqlLiterals.h"
#include "lookup/SentenciaConsulta.h"
#include "platform/adodb/SqliteTextOrder.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RegionalSettings.h"

namespace busqueda {

namespace {

// The statement split at its own GROUP BY / HAVING / ORDER BY: `base` before it, `cola` from it to the end.
// Without one, the base is `sqlBase`, the statement the search extends.
struct Partes {
  QString base, cola;
  bool conWhere;
};
Partes parte(const QString& sql, const QString& sqlBase) {
  const consultas::ClausulasSentencia c = consultas::Clausulas(sql);
  if (sql.mid(c.cola).trimmed().isEmpty()) return {sqlBase, QString(), c.where >= 0};
  return {sql.left(c.cola), sql.mid(c.cola), c.where >= 0};
}

// Brackets the base's own WHERE condition when it holds an OR, so that a condition joined with " and "
// narrows the whole of it.
QString condicionEntreParentesis(const QString& base) {
  const consultas::ClausulasSentencia c = consultas::Clausulas(base);
  if (c.where < 0 || !c.oEnCondicion) return base;
  qsizetype fin = c.cola;
  while (fin > c.finWhere && base[fin - 1].isSpace()) --fin;
  return base.left(c.finWhere) + QStringLiteral(" (") + base.mid(c.finWhere, fin - c.finWhere).trimmed() + QLatin1Char(')') + base.mid(fin);
}

// The statement with "campo like patron" joined as its own condition, before its tail.
QString uneBusqueda(const Partes& p, const QString& campo, const QString& patron) {
  return condicionEntreParentesis(p.base) + (p.conWhere ? QStringLiteral(" and ") : QStringLiteral(" where ")) + campo +
         QStringLiteral(" like ") + sql::SQLValue(patron) + sql::kEscapeLike + QLatin1Char(' ') + p.cola;
}

QString prefijoDeArticulos(const QString& base) {
  QString prefijo;
  if (base.contains(QStringLiteral("stk_ma_articulos."), Qt::CaseInsensitive)) prefijo = QStringLiteral("stk_ma_articulos.");
  if (base.contains(QStringLiteral("v_ma_articulos."), Qt::CaseInsensitive)) prefijo = QStringLiteral("v_ma_articulos.");
  return prefijo;
}

// The search joined to every SELECT of the statement: a UNION's rows are all searched, not only its last
// SELECT's. Each SELECT is split at its own clauses; a statement of one SELECT extends `sqlBase`.
QString uneEnCadaSelect(const QString& sql, const QString& sqlBase, const QString& campo, const QString& patron, bool conPrefijo) {
  const QList<consultas::SelectDeSentencia> selects = consultas::SelectsDeSentencia(sql);
  QString s;
  qsizetype hecho = 0;
  for (const consultas::SelectDeSentencia& sel : selects) {
    const QString texto = sql.mid(sel.inicio, sel.fin - sel.inicio);
    const Partes p = selects.size() == 1 ? parte(sql, sqlBase) : parte(texto, texto);
    s += sql.mid(hecho, sel.inicio - hecho) + uneBusqueda(p, (conPrefijo ? prefijoDeArticulos(p.base) : QString()) + campo, patron);
    hecho = sel.fin;
  }
  return s;
}

// The typed text as a pattern: "_", "[" and "\" stand for themselves; "%" stays a wildcard.
QString patronTecleado(const QString& texto) { return sql::EscapaLike(texto, true); }

double numero(const rt::Value& v) {
  if (v.isNumber()) return v.toDouble();
  if (v.isNull() || v.isEmpty()) return 0;
  try {
    return rt::IsNumeric(v) ? rt::CDbl(v) : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

QString TablaConsulta(const QString& sql) {
  const qsizetype p = sql.indexOf(QStringLiteral("from"), 0, Qt::CaseInsensitive);
  if (p < 0) return QString();
  const qsizetype q = sql.indexOf(QLatin1Char(' '), p + 5);
  const qsizetype fin = q < 0 ? sql.size() : q;
  return sql.mid(p + 4, fin - (p + 4)).trimmed();
}

QString SentenciaF5(const QString& sql, const QString& sqlBase, const QString& campo, const QString& texto, bool like) {
  QString patron = patronTecleado(texto);
  if (like) patron = QLatin1Char('%') + patron.replace(QLatin1Char(' '), QLatin1Char('%')) + QLatin1Char('%');
  else patron = patron.replace(QLatin1Char('*'), QLatin1Char('%')) + QLatin1Char('%');
  return uneEnCadaSelect(sql, sqlBase, campo, patron, true);
}

QString SentenciaF5Arbol(const QString& sql, const QString& texto) {
  return uneEnCadaSelect(sql, sql, QStringLiteral("Descripcion"), QLatin1Char('%') + patronTecleado(texto) + QLatin1Char('%'), false);
}

const QString MensajeNoBuscable = QStringLiteral("El texto a buscar contiene un carácter no válido (NUL)");

bool EsBuscable(const QString& texto) { return !texto.contains(QChar(0)); }

namespace {

// The code point at `i`, which moves past it; a lone surrogate stands for itself.
char32_t siguiente(QStringView t, qsizetype& i) {
  const QChar c = t[i++];
  if (c.isHighSurrogate() && i < t.size() && t[i].isLowSurrogate()) return QChar::surrogateToUcs4(c, t[i++]);
  return c.unicode();
}

// Case folded as Unicode folds it (Cyrillic, Greek, "Ÿ", title case), then the letter the lists sort it as.
int letra(char32_t cp) { return adodb::text::letterOf(static_cast<int>(QChar::toCaseFolded(cp))); }

}  // namespace

bool EmpiezaCon(const QString& celda, const QString& valor) {
  const QStringView v = QStringView(valor).trimmed();
  const QStringView c = QStringView(celda).trimmed();
  qsizetype i = 0, j = 0;
  while (j < v.size()) {
    if (i >= c.size() || letra(siguiente(c, i)) != letra(siguiente(v, j))) return false;
  }
  return true;
}

rt::Value ColorStock(const rt::Value& puntoPedido, const rt::Value& stock, const rt::Value& nivel1, const rt::Value& nivel2,
                     const rt::Value& nivel3, const rt::Value& nivel4) {
  const double pp = numero(puntoPedido), st = numero(stock);
  if (pp == 0 && st > 0) return nivel1;
  if (pp > 0 && st > pp) return nivel2;
  if (pp > 0 && st < pp) return nivel3;
  return nivel4;
}

int ColorRgb(const rt::Value& color) {
  if (color.toString().trimmed().isEmpty()) return -1;
  const double n = numero(color);
  if (!color.isNumber() && !rt::IsNumeric(color)) return -1;
  const qint64 bgr = static_cast<qint64>(n) & 0xFFFFFF;
  return static_cast<int>(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

bool ConTitulosDePrecios(const QString& sql) {
  for (const char* vista : {"V_MA_ARTICULOS", "VT_MA_ARTICULOS", "STK_MA_ARTICULOS"})
    if (sql.contains(QLatin1String(vista), Qt::CaseInsensitive)) return true;
  return false;
}

int AnchoEnLetras(int tipoAdo, qint32 tamano, bool articulos, bool ancho10) {
  int w = (tipoAdo == 6 || tipoAdo == 131) ? 12 : static_cast<int>(qBound<qint32>(0, tamano, 60));
  w = qMin(w, 60);
  if (!articulos && ancho10) w += 10;
  return w;
}

double ValorCantidad(const QString& texto) {
  const QString sep = QRegularExpression::escape(QString(rt::RegionalSettings::current().decimalSeparator));
  static thread_local QString ultimoSep;
  static thread_local QRegularExpression re;
  if (ultimoSep != sep) {
    re = QRegularExpression(QStringLiteral("^\\s*([-+]?\\d*(?:%1\\d*)?)").arg(sep));
    ultimoSep = sep;
  }
  QString n = re.match(texto).captured(1);
  n.replace(rt::RegionalSettings::current().decimalSeparator, QLatin1Char('.'));
  bool ok = false;
  const double v = n.toDouble(&ok);
  return ok ? v : 0;
}

QString FormatoCantidad(double valor, int decimales) {
  return rt::Format(rt::Value(valor), QStringLiteral("########0.") + QString(decimales, QLatin1Char('0')));
}

ProgramaNuevo ProgramaParaTabla(const QString& tabla) {
  const QString t = tabla.trimmed().toUpper();
  const QString tablas = QStringLiteral("tablasgenerales");
  if (t == QLatin1String("V_TA_RUBROS") || t == QLatin1String("V_TA_UNIDAD")) return {tablas, tabla.trimmed()};
  if (t == QLatin1String("VT_CLIENTES")) return {QStringLiteral("clientesproveedores"), QStringLiteral("1")};
  if (t == QLatin1String("VT_PROVEEDORES")) return {QStringLiteral("clientesproveedores"), QStringLiteral("0")};
  if (t == QLatin1String("V_TA_TECNICOS")) return {QStringLiteral("tecnicos"), QString()};
  if (t == QLatin1String("V_TA_VENDEDORES")) return {QStringLiteral("vendedores"), QString()};
  if (t == QLatin1String("V_MA_ARTICULOS") || t == QLatin1String("VT_MA_ARTICULOS")) return {QStringLiteral("articulos"), QString()};
  return {tablas, tabla.trimmed()};
}

}  // namespace busqueda
