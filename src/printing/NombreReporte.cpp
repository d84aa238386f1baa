/*
 * Chooses the report file of a document and its four per-copy files. EleccionReporte runs its
 * lookups in a fixed order as steps. First it checks whether the voucher is electronic, then looks
 * for the TA_REPORTES row named with the workstation prefix, the row of the plain key and a
 * fallback row for LiqOpg, and finally falls back to files named after the key. Delivery notes of
 * letter R and electronic vouchers then override that choice with forms from business-unit or
 * configured folders. RutaReporte turns a configured file or a key into a path under the program
 * folder.
 */
#include "printing/NombreReporte.h"

#include <QDate>

#include "data/ManejaError.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/StepRunner.h"
#include "platform/suite/AppPath.h"
#include "platform/suite/Equipo.h"
#include "platform/suite/Utilidades.h"
#include "printing/ConsultaImpresion.h"
#include "printing/EjecutorReporte.h"
#include "startup/Configuracion.h"

namespace {

// A key names a file inside the program folder only: separators and ".." never reach the path.
QString nombreSeguro(const QString& codigo) {
  QString s = codigo.trimmed();
  s.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
  // Separators go first, so "../FC/A" becomes ".._FC_A" and then "__FC_A".
  s.replace(QStringLiteral(".."), QStringLiteral("_"));
  return s;
}

// A folder from the tables may be in Windows form; it keeps its own separator.
QString enCarpeta(const QString& carpeta, const QString& archivo) {
  const QString c = carpeta.trimmed();
  // "C:\Rep" with "RM-R.rpt" gives "C:\Rep\RM-R.rpt" and "/srv/rep" gives "/srv/rep/RM-R.rpt"; a
  // folder holding both separators is joined with "/".
  if (c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\'))) return c + archivo;
  return c + (c.contains(QLatin1Char('\\')) && !c.contains(QLatin1Char('/')) ? QStringLiteral("\\") : QStringLiteral("/")) + archivo;
}

// A blank name is never passed to the runner.
bool existe(const QString& archivo) { return !archivo.trimmed().isEmpty() && ejecutorReporte().ExisteReporte(archivo); }

QString sistemaDe(const QString& codigo) {
  auto rs = consultaImpresion(QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE WHERE Codigo = ?"), {rt::Value(codigo.trimmed())});
  return textoCampo(rs, QStringLiteral("SISTEMA")).trimmed();
}

// The choice of a document's report file, step by step; a failing step asks the central dialog under
// "NombreReporte$" (Retry repeats it, Ignore goes on, anything else leaves with the file chosen so far).
class EleccionReporte {
 public:
  // The type is the text before the first '-', so "FC-A" gives "FC" and a key without a dash gives
  // an empty type. The list is padded to at least four entries so that tomaFila can write slots 0
  // to 3.
  EleccionReporte(QString& nombre, const QString& estacion, QStringList* archivos, const QString& idComprobante)
      : m_nombre(nombre), m_archivos(archivos), m_pasos(PasosManejaError(QStringLiteral("NombreReporte$"))) {
    s.estacion = estacion;
    s.clave = nombre.trimmed();
    const int guion = s.clave.indexOf(QLatin1Char('-'));
    s.tipo = guion >= 0 ? s.clave.left(guion) : QString();
    s.idComprobante = idComprobante;
    s.id = idComprobante.trimmed();
    if (m_archivos)
      while (m_archivos->size() < 4) m_archivos->append(QString());
  }

  QString elige() {
    // Each early return, taken when a step's dialog answer is neither Retry nor Ignore, returns
    // the main file chosen so far.
    if (!paso(&EleccionReporte::leeElectronico)) return s.principal;
    // This changes the caller's Nombre, which buscaPorEstacion then looks up; with a non-blank
    // station the name is looked up as given.
    if (s.estacion.trimmed().isEmpty())
      m_nombre = gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario() + QLatin1Char('|') + m_nombre;
    if (!paso(&EleccionReporte::buscaPorEstacion)) return s.principal;
    // The plain key is tried only when no row matched the name; the lookups below also run only
    // while nothing is found.
    if (!s.hallado && !paso(&EleccionReporte::buscaPorClave)) return s.principal;
    if (!s.hallado && s.clave.compare(QStringLiteral("LiqOpg"), Qt::CaseInsensitive) == 0 && !paso(&EleccionReporte::buscaLiquidacionPagos))
      return s.principal;
    if (!s.hallado) archivosDeLaClave();
    // The delivery-note and electronic forms apply even after a row was found, overriding it.
    if (esRemitoR() && !paso(&EleccionReporte::formularioRemitoR)) return s.principal;
    if (s.electronico) paso(&EleccionReporte::formularioElectronico);
    return s.principal;
  }

 private:
  // What the steps learn and choose.
  struct Estado {
    QString estacion, clave, tipo, idComprobante, id;
    bool electronico = false;
    QString fechaCpte;
    bool hallado = false;
    QString principal;
  };

  bool paso(void (EleccionReporte::*metodo)()) {
    return m_pasos.step([&] { (this->*metodo)(); });
  }

  adodb::Recordset buscaNombre(const QString& nombre) {
    return consultaImpresion(QStringLiteral("SELECT * FROM TA_REPORTES WHERE NOMBRE = ?"), {rt::Value(nombre)});
  }

  // Each column goes through RutaReporte, so an empty column becomes a file named after the key
  // and a missing file is warned about.
  QString archivo(adodb::Recordset& rs, const QString& columna) {
    QString a = textoCampo(rs, columna);
    return RutaReporte(a, s.clave);
  }

  void todosLosArchivos(const QString& f) {
    if (m_archivos)
      for (QString& a : *m_archivos) a = f;
  }

  // With the plain key, an empty Archivo2 to Archivo4 repeats the previous slot: Archivo "a.rpt"
  // with Archivo2 empty gives slot 1 the same path as slot 0. Rows found by the station name or by
  // the liquidation fallback resolve every column instead.
  void tomaFila(adodb::Recordset& rs, bool repiteAnterior) {
    s.hallado = true;
    s.principal = archivo(rs, QStringLiteral("Archivo"));
    if (!m_archivos) return;
    const QStringList cols{"Archivo", "Archivo2", "Archivo3", "Archivo4"};
    for (int k = 0; k < 4; ++k) {
      if (repiteAnterior && k > 0 && textoCampo(rs, cols[k]).isEmpty()) (*m_archivos)[k] = (*m_archivos)[k - 1];
      else (*m_archivos)[k] = archivo(rs, cols[k]);
    }
  }

  void leeElectronico() {
    auto rs = consultaImpresion(QStringLiteral("SELECT * FROM V_MV_CPTE_ELECTRONICOS WHERE TC = ? AND IDCOMPROBANTE = ?"),
                                {rt::Value(s.tipo), rt::Value(s.id)});
    if (rs.Eof()) return;
    s.electronico = true;
    s.fechaCpte = textoCampo(rs, QStringLiteral("fecha_CPTE"));
  }

  void buscaPorEstacion() {
    auto rs = buscaNombre(m_nombre.trimmed());
    if (!rs.Eof()) tomaFila(rs, false);
  }

  void buscaPorClave() {
    auto rs = buscaNombre(s.clave);
    if (!rs.Eof()) tomaFila(rs, true);
  }

  void buscaLiquidacionPagos() {
    // No order is given, so when both OPG-X and PG-X exist either row may be taken.
    auto rs = consultaImpresion(QStringLiteral("SELECT * FROM TA_REPORTES WHERE NOMBRE = 'OPG-X' OR NOMBRE = 'PG-X'"));
    if (!rs.Eof()) tomaFila(rs, false);
  }

  // No row names the key: files named after it.
  void archivosDeLaClave() {
    QString vacio;
    // Each of the five paths is resolved by its own RutaReporte call, so a missing file can be
    // warned about on each call.
    s.principal = RutaReporte(vacio, s.clave);
    if (m_archivos)
      for (QString& a : *m_archivos) {
        QString v;
        a = RutaReporte(v, s.clave);
      }
  }

  bool esRemitoR() const {
    // Holds for type RM with an id whose last character is R or r.
    return s.tipo.trimmed().compare(QStringLiteral("RM"), Qt::CaseInsensitive) == 0 &&
           s.idComprobante.right(1).compare(QStringLiteral("R"), Qt::CaseInsensitive) == 0;
  }

  // Delivery notes of letter R: the business unit's own form, else the electronic forms' folder.
  void formularioRemitoR() {
    auto rs = consultaImpresion(QStringLiteral("SELECT UNegocio FROM V_MV_CPTE WHERE TC = 'RM' AND IdComprobante = ?"),
                                {rt::Value(s.idComprobante)});
    const QString unidad = textoCampo(rs, QStringLiteral("UNegocio")).trimmed();
    // A note with no business unit keeps the file chosen so far.
    if (unidad.isEmpty()) return;
    auto un = consultaImpresion(QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(RTRIM(CODIGO)) = ?"), {rt::Value(unidad)});
    const QString ruta = textoCampo(un, QStringLiteral("ruta_reporte")).trimmed();
    // When the unit has a folder, the four copies take its RM-R.rpt only if that file exists and
    // the main file is left as it was; either way the configured folder is not tried.
    if (!un.Eof() && !ruta.isEmpty()) {
      const QString f = enCarpeta(ruta, QStringLiteral("RM-R.rpt"));
      if (existe(f)) todosLosArchivos(f);
      return;
    }
    const QString carpeta = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"));
    // The configured folder is used only for units without a folder of their own, and only when
    // the form exists there.
    if (!carpeta.trimmed().isEmpty() && existe(enCarpeta(carpeta, QStringLiteral("RM-R.rpt")))) {
      s.principal = enCarpeta(carpeta, QStringLiteral("RM-R.rpt"));
      todosLosArchivos(s.principal);
    }
  }

  // Electronic vouchers: the form of the electronic forms' folder, without QR before the QR start date.
  void formularioElectronico() {
    QString inicio = Cfg(QStringLiteral("FechaInicioeFacQR")).trimmed();
    // A blank setting uses a built-in start date.
    if (inicio.isEmpty()) inicio = QStringLiteral("01/03/2021");
    QString carpeta;
    if (!s.id.isEmpty()) {
      // The unit is the one whose PDV matches the first four characters of the id, trimmed.
      auto un =
          consultaImpresion(QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(PDV) = ?"), {rt::Value(s.id.left(4).trimmed())});
      const QString usa = textoCampo(un, QStringLiteral("usaefc")).trimmed();
      const QString ruta = textoCampo(un, QStringLiteral("ruta_reporte")).trimmed();
      // The unit's folder counts only when usaefc reads "1" or "True" and the folder is not blank.
      if (!un.Eof() && (usa == QStringLiteral("1") || usa.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) && !ruta.isEmpty())
        carpeta = ruta;
    }
    if (carpeta.isEmpty()) carpeta = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA")).trimmed();
    if (carpeta.isEmpty()) return;
    // Key "FC-A" in folder "C:\EF" gives "C:\EF\eFC-A.RPT".
    QString f = enCarpeta(carpeta, QStringLiteral("e") + nombreSeguro(s.clave) + QStringLiteral(".RPT"));
    const auto desde = fechaDe(inicio);
    const auto del = fechaDe(s.fechaCpte);
    // An unreadable start or voucher date raises a type mismatch, which fails this step through
    // the runner.
    if (!desde || !del) rt::raise(rt::errTypeMismatch);
    // A voucher dated before the start drops ".RPT" and adds the suffix: "eFC-A.RPT" becomes
    // "eFC-A_SINQR.RPT".
    if (*desde > *del) f = f.left(f.size() - 4) + QStringLiteral("_SINQR.RPT");
    // RutaReporte checks the form, warning and falling back to the key-named file if the runner
    // lacks it.
    s.principal = RutaReporte(f, s.clave);
    todosLosArchivos(s.principal);
  }

  QString& m_nombre;
  QStringList* m_archivos;
  rt::StepRunner m_pasos;
  Estado s;
};

}  // namespace

QString CarpetaPrograma() { return gUtil().AgregaBarra(RutaAplicacion()); }

QString RutaReporte(QString& Archivo, const QString& Codigo) {
  const QString carpeta = CarpetaPrograma();
  const QString codigo = nombreSeguro(Codigo);
  // The SISTEMA lookups below run as steps of this runner instead of the central error dialog.
  rt::StepRunner pasos = rt::StepRunner::skipSilently();
  if (Archivo.isEmpty()) {
    Archivo = carpeta + codigo + QStringLiteral(".rpt");
    if (!existe(Archivo)) {
      const int guion = codigo.indexOf(QLatin1Char('-'));
      // Only keys of four to six characters ending in a dash and one letter qualify. "FC-A" first
      // tries folder + "FC-A.rpt" and then folder + "FC.RPT"; if neither exists, the name is
      // cleared.
      if ((codigo.size() == 4 && guion == 2) || (codigo.size() == 5 && guion == 3) || (codigo.size() == 6 && guion == 4)) {
        Archivo = carpeta + codigo.left(guion) + QStringLiteral(".RPT");
        if (!existe(Archivo)) Archivo.clear();
      } else {
        // Other keys use the purchases form when the whole key's system is Compras; otherwise the
        // name is cleared.
        pasos.step([&] {
          Archivo = sistemaDe(codigo).compare(QStringLiteral("Compras"), Qt::CaseInsensitive) == 0
                        ? carpeta + QStringLiteral("CpteCompras.RPT")
                        : QString();
        });
      }
      if (Archivo.isEmpty()) {
        // Still empty: the system of the part before the dash, or of the whole key when it has no
        // dash, decides.
        const QString tipo = guion >= 0 ? codigo.left(guion) : codigo;
        pasos.step([&] {
          if (sistemaDe(tipo).compare(QStringLiteral("Compras"), Qt::CaseInsensitive) == 0)
            Archivo = carpeta + QStringLiteral("CpteCompras.RPT");
        });
      }
    }
  }
  // A name not ending in ".rpt" in any case, such as "Factura", becomes folder + "Factura.rpt"; an
  // empty name becomes folder + ".rpt".
  if (!Archivo.trimmed().right(4).startsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive))
    Archivo = carpeta + Archivo + QStringLiteral(".rpt");
  if (!existe(Archivo)) {
    rt::MsgBox(QStringLiteral("No se encuentra el Archivo ") + Archivo + QStringLiteral(" (") + Codigo + QStringLiteral(")") +
                   QStringLiteral(" por favor verifique la configuración de Reportes") + QStringLiteral("\r\n") +
                   QStringLiteral(" Se tomara en su lugar el formulario ") + carpeta + codigo + QStringLiteral(".rpt"),
               rt::vbCritical | rt::vbOKOnly, QStringLiteral("Aviso al Operador"));
    // The replacement is not checked again.
    Archivo = carpeta + codigo + QStringLiteral(".rpt");
  }
  return Archivo;
}

QString NombreReporte(QString& Nombre, const QString& Estacion, QStringList* Archivos, const QString& IdComprobante) {
  return EleccionReporte(Nombre, Estacion, Archivos, IdComprobante).elige();
}
