/*
 * Builds the print rows of sales documents. GeneraAuxiliarComprobantes takes the workstation lock
 * and opens one transaction. It then turns its arguments into a WHERE filter with parameters
 * through `seleccion`, deletes the earlier rows unless told to keep them, and walks the chosen
 * V_MV_CPTE records. For each record `documento` does the following: it fills the shared
 * ContextoComprobante with the document's key pieces and authorisation, writes the header row and
 * runs every section step under `c.protegido`. It then writes the footer and finally stamps the
 * amount in words and the header text onto all rows of that document. The context's `documento`
 * pointer and `tc` must be set before `documento` runs.
 */
#include "printdata/GeneraAuxiliarComprobantes.h"

#include "data/DB_Dll.h"
#include "data/LecturaCampo.h"
#include "platform/runtime/Conversions.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/Utilidades.h"
#include "printdata/BloqueoEstacion.h"
#include "printdata/ContextoComprobante.h"
#include "printdata/ImporteEnLetras.h"
#include "startup/Configuracion.h"

namespace {

// The kept-rows flag: only True (or -1) and Null keep the workstation's rows.
bool conservaFilas(const rt::Value& v) {
  // Only Bool and Int are looked at: a text or floating value, even "True" or -1.0, lets the rows
  // be deleted.
  if (v.isNull()) return true;
  if (v.type() == rt::Value::Type::Bool) return v.asBool();
  if (v.type() == rt::Value::Type::Int) return v.asInt() == -1;
  return false;
}

QString posicionLogo(const QString& tc) {
  // The document type picks one of three configuration keys. With that key off the logo is "NO";
  // otherwise it is "IZ" or "CE" depending on FORMULARIOS_LOGO_IZQUIERDA.
  const QString t = tc.trimmed().toUpper();
  QString clave = QStringLiteral("PrintLogo_Otros");
  if (t == QLatin1String("FC") || t == QLatin1String("NC") || t == QLatin1String("ND") || t == QLatin1String("FCE"))
    clave = QStringLiteral("PrintLogo_FC_NC_ND");
  else if (t == QLatin1String("FP") || t == QLatin1String("NCFP")) clave = QStringLiteral("PrintLogo_Proforma");
  if (!CfgSi(clave)) return QStringLiteral("NO");
  return CfgSi(QStringLiteral("FORMULARIOS_LOGO_IZQUIERDA")) ? QStringLiteral("IZ") : QStringLiteral("CE");
}

// A list of quoted values as the callers write it ("'0001...A','0001...B'"): the values themselves.
std::optional<QVector<rt::Value>> listaDeTextos(const QString& lista) {
  // `enTexto` means the scan is inside quotes. `citado` means the current element was quoted, so
  // its inner blanks are kept and an empty '' still yields a value.
  QVector<rt::Value> valores;
  QString actual;
  bool citado = false, enTexto = false;
  // Closes the current element. A quoted one is kept exactly; an unquoted one is trimmed and
  // dropped when empty, so "'A', ,'B'" gives two values.
  auto cierra = [&]() -> bool {
    const QString t = citado ? actual : actual.trimmed();
    if (!t.isEmpty() || citado) valores << rt::Value(t);
    actual.clear();
    citado = false;
    return true;
  };
  for (qsizetype i = 0; i < lista.size(); ++i) {
    const QChar ch = lista[i];
    if (enTexto) {
      if (ch == QLatin1Char('\'')) {
        // Inside quotes a doubled quote stands for one quote, so "'A''B'" gives the value A'B.
        if (i + 1 < lista.size() && lista[i + 1] == QLatin1Char('\'')) {
          actual += ch;
          ++i;
        } else {
          enTexto = false;
        }
      } else {
        actual += ch;
      }
    } else if (ch == QLatin1Char('\'')) {
      // A quote after unquoted text in the same element, as in "x'y'", rejects the whole list.
      if (!actual.trimmed().isEmpty()) return std::nullopt;
      actual.clear();
      enTexto = citado = true;
    } else if (ch == QLatin1Char(',')) {
      cierra();
    } else if (citado && !ch.isSpace()) {
      return std::nullopt;
    } else {
      actual += ch;
    }
  }
  // An unclosed quote rejects the list.
  if (enTexto) return std::nullopt;
  cierra();
  return valores;
}

// A comma-separated list of whole numbers.
std::optional<QVector<rt::Value>> listaDeNumeros(const QString& lista) {
  QVector<rt::Value> valores;
  // split keeps empty parts, so "1,,2" or a trailing comma fails toLongLong and rejects the whole
  // list.
  for (const QString& parte : lista.split(QLatin1Char(','))) {
    bool ok = false;
    const qint64 n = parte.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    valores << rt::Value(n);
  }
  return valores;
}

// One placeholder per value for a parameterised IN list: 3 gives "?,?,?".
QString marcas(qsizetype n) {
  QStringList l;
  for (qsizetype i = 0; i < n; ++i) l << QStringLiteral("?");
  return l.join(QLatin1Char(','));
}

std::optional<qint64> entero(const QString& texto) {
  bool ok = false;
  const qint64 n = texto.trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

struct Seleccion {
  QString filtro;
  QVector<rt::Value> parametros;
};

struct Argumentos {
  QString sucursalDesde, numeroDesde, letraDesde, complementoDesde;
  QString sucursalHasta, numeroHasta, letraHasta, complementoHasta;
  QString listaID, listaIdComprobante;
};

std::optional<Seleccion> seleccion(EscritorAux& db, QString& TC, const Argumentos& a) {
  Seleccion s;
  if (!a.listaIdComprobante.isEmpty()) {
    const auto valores = listaDeTextos(a.listaIdComprobante);
    // The emptiness test above does not trim, so a list of only blanks reaches this point and is
    // rejected instead of falling through to ListaID.
    if (!valores || valores->isEmpty()) {
      db.anota(QStringLiteral("selección"), QStringLiteral("la lista de números de comprobante no es una lista de textos"));
      return std::nullopt;
    }
    s.filtro = QStringLiteral(" WHERE TC = ? AND IdComprobante IN (") + marcas(valores->size()) + QLatin1Char(')');
    s.parametros << rt::Value(TC) << *valores;
    return s;
  }
  if (!a.listaID.trimmed().isEmpty()) {
    const auto ids = listaDeNumeros(a.listaID);
    if (!ids) {
      db.anota(QStringLiteral("selección"), QStringLiteral("la lista de IDs no es una lista de números"));
      return std::nullopt;
    }
    // Trimmed because the caller has already fitted TC to four characters.
    if (TC.trimmed().compare(QStringLiteral("Todo"), Qt::CaseInsensitive) == 0) {
      // One ID of any type: the type comes from that document.
      s.filtro = QStringLiteral(" WHERE ID IN (") + marcas(ids->size()) + QLatin1Char(')');
      s.parametros = *ids;
      // Only the first ID's type is looked up. Every listed ID is selected whatever its type, and
      // TC becomes empty when no row is found.
      TC = db.primerValor(QStringLiteral("selección"), QStringLiteral("SELECT TC FROM V_MV_CPTE WHERE ID = ?"), {ids->first()})
               .value_or(QString());
      return s;
    }
    s.filtro = QStringLiteral(" WHERE TC = ? AND ID IN (") + marcas(ids->size()) + QLatin1Char(')');
    s.parametros << rt::Value(TC) << *ids;
    return s;
  }
  // Branch (trimmed), number and letter are joined untrimmed and compared as text with
  // IDCOMPROBANTE. "0001", "00001210", "A" gives "000100001210A", the 4+8+1 layout that
  // `documento` splits again.
  const QString menor = a.sucursalDesde.trimmed() + a.numeroDesde + a.letraDesde;
  QString mayor = a.sucursalHasta.trimmed() + a.numeroHasta + a.letraHasta;
  // ComplementoDesde must parse as a whole number even when no key is given; an empty text fails
  // here. ComplementoHasta is read later with rt::Val and is not checked.
  const auto compDesde = entero(a.complementoDesde);
  if (!compDesde) {
    db.anota(QStringLiteral("selección"), QStringLiteral("el complemento no es un número"));
    return std::nullopt;
  }
  s.filtro = QStringLiteral(" WHERE TC = ? AND IDCOMPROBANTE >= ? AND IDCOMPLEMENTO >= ?");
  s.parametros << rt::Value(TC) << rt::Value(menor) << rt::Value(*compDesde);
  // With neither key given only the lower bounds apply, so the filter is the type plus the
  // complement floor.
  if (menor.isEmpty() && mayor.isEmpty()) return s;
  qint64 compHasta = *compDesde;
  // With only the lower key, the upper key equals it and the complement range collapses to
  // `compDesde`, so exactly that document is selected.
  if (mayor.isEmpty()) {
    mayor = menor;
  } else {
    compHasta = static_cast<qint64>(rt::Val(a.complementoHasta));
  }
  s.filtro += QStringLiteral(" AND IDCOMPROBANTE <= ? AND IDCOMPLEMENTO <= ?");
  s.parametros << rt::Value(mayor) << rt::Value(compHasta);
  return s;
}

// Header (EN) or footer (PP) note of the document; nullopt when it has none.
std::optional<QString> nota(ContextoComprobante& c, const QString& tipo) {
  adodb::Recordset rs;
  // Only the first note of that type by ID is used. A failing query and an empty result both give
  // nullopt.
  if (!c.db.abre(QStringLiteral("observaciones"),
                 QStringLiteral("SELECT Observacion FROM V_MV_CPTE_Observ") + c.filtro() + QStringLiteral(" AND Tipo_Obs = ? ORDER BY ID"),
                 c.parametros() << rt::Value(tipo), rs) ||
      rs.Eof())
    return std::nullopt;
  return textoDe(rs, QStringLiteral("Observacion"));
}

// The currency's word: "Pesos" for the local one, else the currency's name.
QString nombreMoneda(ContextoComprobante& c) {
  const QString moneda = c.campo(QStringLiteral("Moneda"));
  // Any currency code whose value is 1 or less, including an empty or "0" code, counts as local.
  // This reads the field itself, not the corrected `c.moneda`. A failed lookup gives an empty
  // name.
  if (gUtil().TextoAMoneda(moneda) <= rt::Currency::fromInt(1)) return QStringLiteral("Pesos");
  return c.db
      .primerValor(QStringLiteral("moneda"), QStringLiteral("SELECT Descripcion FROM ta_monedas WHERE LTRIM(RTRIM(Codigo)) = ?"),
                   {rt::Value(moneda.trimmed())})
      .value_or(QString());
}

void documento(ContextoComprobante& c) {
  const QString id = c.campo(QStringLiteral("IdComprobante")).trimmed();
  // IdComprobante is split as 4 branch, 8 number and 1 letter characters. mid returns shorter or
  // empty pieces when the text is shorter.
  c.sucursal = id.mid(0, 4);
  c.numero = id.mid(4, 8);
  c.letra = id.mid(12, 1);
  c.complemento = static_cast<qint64>(rt::Val(c.campo(QStringLiteral("IdComplemento"))));
  // The authorisation row as the view gives it: its due date prints where the company's view has one.
  adodb::Recordset autorizacion;
  // `vencimientoCAE` stays Null when there is no authorisation row. `c.cae` is cleared so that the
  // previous document's CAE does not carry over.
  rt::Value vencimientoCAE;
  c.cae.clear();
  if (c.db.abre(QStringLiteral("autorización"), QStringLiteral("SELECT * FROM V_MV_CPTE_ELECTRONICOS WHERE TC = ? AND IDCOMPROBANTE = ?"),
                {rt::Value(c.tc), rt::Value(id)}, autorizacion) &&
      !autorizacion.Eof()) {
    c.cae = textoDe(autorizacion, QStringLiteral("CAE"));
    vencimientoCAE = valorDe(autorizacion, QStringLiteral("VtoCAE"));
  }
  c.codigoAfip = static_cast<qint64>(rt::Val(c.campo(QStringLiteral("CodCpteAfip"))));
  c.moneda = c.campo(QStringLiteral("Moneda")).trimmed();
  // An empty or "0" currency is stored as "1".
  if (c.moneda.isEmpty() || c.moneda == QLatin1String("0")) c.moneda = QStringLiteral("1");
  const QString moneda = nombreMoneda(c);
  // A document without a total is not printed: its paper would say "cero" beside a blank total.
  const QString total = gUtil().TextoNoNulo(campos::ImporteObligatorio(*c.documento, QStringLiteral("Importe")));
  // The "Centavos" argument is ignored by ImporteEnLetras.
  const QString palabras = ImporteEnLetras(total, std::nullopt, moneda, QStringLiteral("Centavos"));
  FilaAux cabecera = c.fila(QString());
  ResumenEnCabecera(c, cabecera, moneda, vencimientoCAE);

  const QString paso = QStringLiteral("encabezado y pie");
  std::optional<QString> encabezado;
  // When a single task is printed, no header or footer row is inserted and `encabezado` stays
  // empty.
  if (c.idTarea.isEmpty()) {
    encabezado = nota(c, QStringLiteral("EN"));
    // Without an EN note the header column gets ".".
    c.db.inserta(paso, cabecera.pon(QStringLiteral("Encabezado"), encabezado.value_or(QStringLiteral("."))));
  }
  // Sections run in this fixed order, each under its own step name.
  c.protegido(QStringLiteral("QR"), [&] { PasoQR(c); });
  c.protegido(QStringLiteral("tareas"), [&] { PasoTareas(c); });
  c.protegido(QStringLiteral("artículos"), [&] { PasoArticulos(c); });
  // Pending order-note lines are written only for RM documents with RETAIL on.
  if (c.esTipo(QStringLiteral("RM")) && CfgSi(QStringLiteral("RETAIL")))
    c.protegido(QStringLiteral("pendientes de la nota de pedido"), [&] { PasoPendientesNP(c); });
  c.protegido(QStringLiteral("otros conceptos"), [&] { PasoObservaciones(c); });
  if (c.idTarea.isEmpty()) {
    if (const auto pie = nota(c, QStringLiteral("PP"))) c.db.inserta(paso, c.fila(QString()).pon(QStringLiteral("PieDePagina"), *pie));
  }

  // These updates reach every row of this document and workstation, including the section rows.
  // That is why they run after all inserts.
  const QString filas = QStringLiteral(" WHERE USUARIO = ? AND TC = ? AND IDCOMPROBANTE = ? AND IDCOMPLEMENTO = ?");
  const QVector<rt::Value> clave{rt::Value(c.clave), rt::Value(c.tc), rt::Value(c.idComprobante()), rt::Value(c.complemento)};
  c.db.ejecuta(QStringLiteral("importe en letras"), QStringLiteral("UPDATE AUX_MV_CPTE SET IMPORTEENLETRAS = ?") + filas,
               QVector<rt::Value>{rt::Value(QLatin1Char(' ') + palabras)} << clave);
  // Every row receives the same header text as the header row, "." when there is no note.
  if (c.idTarea.isEmpty())
    c.db.ejecuta(paso, QStringLiteral("UPDATE AUX_MV_CPTE SET Encabezado = ?") + filas,
                 QVector<rt::Value>{rt::Value(encabezado.value_or(QStringLiteral(".")))} << clave);
}

}  // namespace

// For example, a computer "PC1" and a user "USR" give "PC1|USR".
QString ClaveFilasComprobante() { return gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario(); }

ResultadoImpresion GeneraAuxiliarComprobantes(QString& TC, const QString& SucursalDesde, const QString& NumeroDesde,
                                              const QString& LetraDesde, const QString& ComplementoDesde, qint16 LineasTitulo,
                                              const QString& SucursalHasta, const QString& NumeroHasta, const QString& LetraHasta,
                                              const QString& ComplementoHasta, const QString& ListaID, const QString& ListaIdComprobante,
                                              const QString& IdTarea, const rt::Value& NoBorrarAux) {
  ResultadoImpresion resultado;
  DB_Dll& base = gDB();
  EscritorAux db(base.gCnn, resultado);
  // Without an open connection nothing is written and the empty result is returned.
  if (!db.conexionAbierta(base.gOpenFlag)) return resultado;
  const QString clave = ClaveFilasComprobante();
  // The lock lives until the function returns, so it covers the delete and every row.
  const BloqueoEstacion bloqueo(clave);
  if (!bloqueo.tomado()) {
    db.anota(QStringLiteral("bloqueo de la estación"), bloqueo.motivo());
    return resultado;
  }

  // Declared after the lock, so the transaction ends before the lock is released.
  const TransaccionAux transaccion(db);
  if (!transaccion.abierta()) return resultado;
  ContextoComprobante c(db, clave);
  c.ocultaImportesOT = CfgSi(QStringLiteral("NoMostrarImportesEnOT"));
  c.logo = posicionLogo(TC);
  c.idTarea = IdTarea;
  c.lineasTitulo = LineasTitulo;
  TC = gUtil().AnchoFijo(TC, 4);

  const Argumentos a{SucursalDesde, NumeroDesde, LetraDesde,       ComplementoDesde, SucursalHasta,
                     NumeroHasta,   LetraHasta,  ComplementoHasta, ListaID,          ListaIdComprobante};
  const std::optional<Seleccion> s = seleccion(db, TC, a);

  // The delete runs even when the selection failed, so a bad list still clears the earlier rows.
  if (!conservaFilas(NoBorrarAux))
    db.ejecuta(QStringLiteral("borrado de las filas anteriores"), QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = ?"),
               {rt::Value(clave)});
  if (!s) return resultado;

  adodb::Recordset documentos;
  if (!db.abre(QStringLiteral("comprobantes"), QStringLiteral("SELECT * FROM V_MV_CPTE") + s->filtro + QStringLiteral(" ORDER BY ID"),
               s->parametros, documentos))
    return resultado;
  c.tc = gUtil().AnchoFijo(TC, 4);
  c.documento = &documentos;
  for (; !documentos.Eof(); documentos.MoveNext()) {
    c.protegido(QStringLiteral("comprobante"), [&] { documento(c); });
    // Each record is counted, whether or not its build succeeded inside `protegido`.
    ++resultado.documentos;
  }
  return resultado;
}
