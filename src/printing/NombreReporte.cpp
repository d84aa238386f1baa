#include "printing/NombreReporte.h"

#include <QDate>

#include "data/ManejaError.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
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
  s.replace(QStringLiteral(".."), QStringLiteral("_"));
  return s;
}

// A folder from the tables may be in Windows form; it keeps its own separator.
QString enCarpeta(const QString& carpeta, const QString& archivo) {
  const QString c = carpeta.trimmed();
  if (c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\'))) return c + archivo;
  return c + (c.contains(QLatin1Char('\\')) && !c.contains(QLatin1Char('/')) ? QStringLiteral("\\") : QStringLiteral("/")) + archivo;
}

bool existe(const QString& archivo) { return !archivo.trimmed().isEmpty() && ejecutorReporte().ExisteReporte(archivo); }

QString sistemaDe(const QString& codigo) {
  auto rs = consultaImpresion(QStringLiteral("SELECT SISTEMA FROM V_TA_CPTE WHERE Codigo = ?"), {rt::Value(codigo.trimmed())});
  return textoCampo(rs, QStringLiteral("SISTEMA")).trimmed();
}

}  // namespace

QString CarpetaPrograma() { return gUtil().AgregaBarra(RutaAplicacion()); }

QString RutaReporte(QString& Archivo, const QString& Codigo) {
  const QString carpeta = CarpetaPrograma();
  const QString codigo = nombreSeguro(Codigo);
  auto paso = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception&) {
    }
  };
  if (Archivo.isEmpty()) {
    Archivo = carpeta + codigo + QStringLiteral(".rpt");
    if (!existe(Archivo)) {
      const int guion = codigo.indexOf(QLatin1Char('-'));
      if ((codigo.size() == 4 && guion == 2) || (codigo.size() == 5 && guion == 3) || (codigo.size() == 6 && guion == 4)) {
        Archivo = carpeta + codigo.left(guion) + QStringLiteral(".RPT");
        if (!existe(Archivo)) Archivo.clear();
      } else {
        paso([&] {
          Archivo = sistemaDe(codigo).compare(QStringLiteral("Compras"), Qt::CaseInsensitive) == 0
                        ? carpeta + QStringLiteral("CpteCompras.RPT")
                        : QString();
        });
      }
      if (Archivo.isEmpty()) {
        const QString tipo = guion >= 0 ? codigo.left(guion) : codigo;
        paso([&] {
          if (sistemaDe(tipo).compare(QStringLiteral("Compras"), Qt::CaseInsensitive) == 0)
            Archivo = carpeta + QStringLiteral("CpteCompras.RPT");
        });
      }
    }
  }
  if (!Archivo.trimmed().right(4).startsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive))
    Archivo = carpeta + Archivo + QStringLiteral(".rpt");
  if (!existe(Archivo)) {
    rt::MsgBox(QStringLiteral("No se encuentra el Archivo ") + Archivo + QStringLiteral(" (") + Codigo + QStringLiteral(")") +
               QStringLiteral(" por favor verifique la configuración de Reportes") + QStringLiteral("\r\n") +
               QStringLiteral(" Se tomara en su lugar el formulario ") + carpeta + codigo + QStringLiteral(".rpt"),
           rt::vbCritical | rt::vbOKOnly, QStringLiteral("Aviso al Operador"));
    Archivo = carpeta + codigo + QStringLiteral(".rpt");
  }
  return Archivo;
}

QString NombreReporte(QString& Nombre, const QString& Estacion, QStringList* Archivos, const QString& IdComprobante) {
  QString principal;
  const QString clave = Nombre.trimmed();
  const int guion = clave.indexOf(QLatin1Char('-'));
  const QString tipo = guion >= 0 ? clave.left(guion) : QString();
  const QString id = IdComprobante.trimmed();
  if (Archivos) {
    while (Archivos->size() < 4) Archivos->append(QString());
  }
  bool electronico = false;
  QString fechaCpte;
  int paso = 1;
  auto corre = [&](int, const std::function<void()>& f) -> bool {
    for (;;) {
      try {
        f();
        return true;
      } catch (const rt::VbError& e) {
        const int r = ManejaError(e.record(), 18, QStringLiteral("NombreReporte$"));
        if (r == 4) continue;
        if (r == 5) return true;
        return false;
      }
    }
  };
  auto archivo = [&](adodb::Recordset& rs, const QString& columna) {
    QString a = textoCampo(rs, columna);
    return RutaReporte(a, clave);
  };
  auto tomaFila = [&](adodb::Recordset& rs, bool repiteAnterior) {
    principal = archivo(rs, QStringLiteral("Archivo"));
    if (!Archivos) return;
    const QStringList cols{"Archivo", "Archivo2", "Archivo3", "Archivo4"};
    for (int k = 0; k < 4; ++k) {
      if (repiteAnterior && k > 0 && textoCampo(rs, cols[k]).isEmpty()) (*Archivos)[k] = (*Archivos)[k - 1];
      else (*Archivos)[k] = archivo(rs, cols[k]);
    }
  };
  auto buscaNombre = [&](const QString& nombre) {
    return consultaImpresion(QStringLiteral("SELECT * FROM TA_REPORTES WHERE NOMBRE = ?"), {rt::Value(nombre)});
  };

  if (!corre(paso++, [&] {
        auto rs = consultaImpresion(QStringLiteral("SELECT * FROM V_MV_CPTE_ELECTRONICOS e LEFT JOIN MV_CPTE c ON c.TC = e.TC "
                                                   "AND c.IdComprobante = e.IdComprobante AND c.IdComplemento = e.IdComplemento "
                                                   "WHERE e.TC = ? AND e.IDCOMPROBANTE = ?"),
                                    {rt::Value(tipo), rt::Value(id)});
        if (!rs.Eof()) {
          electronico = true;
          fechaCpte = textoCampo(rs, QStringLiteral("Fecha"));
        }
      }))
    return principal;
  if (Estacion.trimmed().isEmpty())
    Nombre = gEquipo().NombreEquipo() + QLatin1Char('|') + gEquipo().NombreUsuario() + QLatin1Char('|') + Nombre;

  bool hallado = false;
  if (!corre(paso++, [&] {
        auto rs = buscaNombre(Nombre.trimmed());
        if (!rs.Eof()) {
          hallado = true;
          tomaFila(rs, false);
        }
      }))
    return principal;
  if (!hallado && !corre(paso++, [&] {
        auto rs = buscaNombre(clave);
        if (!rs.Eof()) {
          hallado = true;
          tomaFila(rs, true);
        }
      }))
    return principal;
  if (!hallado && clave.compare(QStringLiteral("LiqOpg"), Qt::CaseInsensitive) == 0 && !corre(paso++, [&] {
        auto rs = consultaImpresion(QStringLiteral("SELECT * FROM TA_REPORTES WHERE NOMBRE = 'OPG-X' OR NOMBRE = 'PG-X'"));
        if (!rs.Eof()) {
          hallado = true;
          tomaFila(rs, false);
        }
      }))
    return principal;
  if (!hallado) {
    QString vacio;
    principal = RutaReporte(vacio, clave);
    if (Archivos)
      for (int k = 0; k < 4; ++k) {
        QString v;
        (*Archivos)[k] = RutaReporte(v, clave);
      }
  }

  // Delivery notes of letter R: the business unit's own form, else the electronic forms' folder.
  if (tipo.trimmed().compare(QStringLiteral("RM"), Qt::CaseInsensitive) == 0 &&
      IdComprobante.right(1).compare(QStringLiteral("R"), Qt::CaseInsensitive) == 0) {
    if (!corre(paso++, [&] {
          auto rs = consultaImpresion(QStringLiteral("SELECT UNegocio FROM MV_CPTE WHERE TC = 'RM' AND IdComprobante = ?"),
                                      {rt::Value(IdComprobante)});
          const QString unidad = textoCampo(rs, QStringLiteral("UNegocio")).trimmed();
          if (unidad.isEmpty()) return;
          auto un = consultaImpresion(QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(RTRIM(CODIGO)) = ?"),
                                      {rt::Value(unidad)});
          const QString ruta = textoCampo(un, QStringLiteral("ruta_reporte")).trimmed();
          if (!un.Eof() && !ruta.isEmpty()) {
            const QString f = enCarpeta(ruta, QStringLiteral("RM-R.rpt"));
            if (existe(f) && Archivos)
              for (QString& a : *Archivos) a = f;
          } else {
            const QString carpeta = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"));
            if (!carpeta.trimmed().isEmpty() && existe(enCarpeta(carpeta, QStringLiteral("RM-R.rpt")))) {
              principal = enCarpeta(carpeta, QStringLiteral("RM-R.rpt"));
              if (Archivos)
                for (QString& a : *Archivos) a = principal;
            }
          }
        }))
      return principal;
  }

  if (electronico && !corre(paso++, [&] {
        QString inicio = Cfg(QStringLiteral("FechaInicioeFacQR")).trimmed();
        if (inicio.isEmpty()) inicio = QStringLiteral("01/03/2021");
        QString carpeta;
        if (!id.isEmpty()) {
          auto un = consultaImpresion(QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(PDV) = ?"),
                                      {rt::Value(id.left(4).trimmed())});
          const QString usa = textoCampo(un, QStringLiteral("usaefc")).trimmed();
          const QString ruta = textoCampo(un, QStringLiteral("ruta_reporte")).trimmed();
          if (!un.Eof() && (usa == QStringLiteral("1") || usa.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) &&
              !ruta.isEmpty())
            carpeta = ruta;
        }
        if (carpeta.isEmpty()) carpeta = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA")).trimmed();
        if (carpeta.isEmpty()) return;
        QString f = enCarpeta(carpeta, QStringLiteral("e") + nombreSeguro(clave) + QStringLiteral(".RPT"));
        const auto desde = fechaDe(inicio);
        const auto del = fechaDe(fechaCpte);
        if (!desde || !del) throw rt::VbError(13, QStringLiteral("Type mismatch"));
        if (*desde > *del) f = f.left(f.size() - 4) + QStringLiteral("_SINQR.RPT");
        principal = RutaReporte(f, clave);
        if (Archivos)
          for (QString& a : *Archivos) a = principal;
      }))
    return principal;
  return principal;
}
