/*
 * Holds two constant tables keyed by executable name. The first records list membership, and one
 * program may sit on several lists (QVRemitos is on two). The second maps a program to its
 * registered name. Both lookups scan their table in order and compare names with igual.
 */
#include "data/ProgramasHermanos.h"

#include <iterator>

namespace hermanos {
namespace {

struct Entrada {
  const char* programa;
  Lista lista;
};

// Adding a program to a list takes one more entry with that list; a duplicate entry changes
// nothing, since EnLista stops at the first match.
constexpr Entrada kProgramas[] = {
    {"QVStock", Lista::SinSinonimoDeposito},
    {"QVRemitos", Lista::SinSinonimoDeposito},
    {"QVArticulos", Lista::SinSinonimoFamilias},
    {"QVListaPrecios", Lista::SinSinonimoFamilias},

    {"QVFacturacion", Lista::DecimalesVentas},
    {"QVFacturacion2", Lista::DecimalesVentas},
    {"QVPuntoVenta", Lista::DecimalesVentas},
    {"QVPresupuestos", Lista::DecimalesVentas},
    {"QVPedidos", Lista::DecimalesVentas},
    {"QVRemitos", Lista::DecimalesVentas},
    {"QVOrdenTrabajo", Lista::DecimalesVentas},
    {"QVImpresionCptes", Lista::DecimalesVentas},
    {"QVFacturaElectronica", Lista::DecimalesVentas},

    {"QVActualizador", Lista::RegistroSinTarea},
    {"QVBackup", Lista::RegistroSinTarea},
    {"QVConfigODBC", Lista::RegistroSinTarea},
    {"QVTransfer", Lista::RegistroSinTarea},
    {"QVTransferFTP", Lista::RegistroSinTarea},
    {"QVMonitor", Lista::RegistroSinTarea},
    {"QVAgenda", Lista::RegistroSinTarea},
    {"QVMensajes", Lista::RegistroSinTarea},
    {"QVEstadisticas", Lista::RegistroSinTarea},
    {"QVLicencias", Lista::RegistroSinTarea},
    {"QVSoporte", Lista::RegistroSinTarea},

    {"QVServicio", Lista::SinRegistro},

    {"QVMenu", Lista::MenuPrincipal},
};

struct Registro {
  const char* programa;
  const char* registradoComo;
};

// The lookup returns the first matching entry; a program absent here maps to "", not to its own
// name.
constexpr Registro kRegistrados[] = {
    {"QVFacturacion2", "QVFacturacion"},
    {"QVFacturacionMono", "QVFacturacion"},
    {"QVPuntoVenta2", "QVPuntoVenta"},
    {"QVCompras2", "QVCompras"},
    {"QVStock2", "QVStock"},
    {"QVTesoreria2", "QVTesoreria"},
    {"QVContabilidad2", "QVContabilidad"},
    {"QVSueldos2", "QVSueldos"},
    {"QVCtaCte2", "QVCtaCte"},
    {"QVCtaCteProv", "QVCtaCte"},
    {"QVReportes2", "QVReportes"},
    {"QVPedidos2", "QVPedidos"},
};

// Only the caller's name is trimmed and case is ignored, so " qvstock " matches "QVStock".
bool igual(const char* a, const QString& b) { return QString::fromLatin1(a).compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

}  // namespace

// A blank or unknown name gives false for every list.
bool EnLista(Lista lista, const QString& programa) {
  for (const Entrada& e : kProgramas)
    if (e.lista == lista && igual(e.programa, programa)) return true;
  return false;
}

QString NombreRegistrado(const QString& programa) {
  for (const Registro& r : kRegistrados)
    if (igual(r.programa, programa)) return QString::fromLatin1(r.registradoComo);
  return QString();
}

}  // namespace hermanos
