#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <variant>

// The booklet report request without its window: which view and report a state reads, the selection and
// range formulas of the chosen ranges, the header formulas of the settings, and the checks that keep a
// typed value from changing what a formula means.

// The states of the window's option array, by index.
enum class EstadoBonos { Pendientes = 0, Facturados = 1, Anulados = 2, Todos = 3, Recepcionados = 4 };

// The trimmed texts of the six range fields.
struct RangosBonos {
  QString FD, FH, CD, CH, ND, NH;
};

struct SolicitudBonos {
  QString origen;      // the view the selection names
  QString reporte;     // the report name; "" when no list type applies
  QString seleccion;   // selection formula ("" = every booklet)
  QString parametros;  // the formula that prints the chosen ranges
};

// A range value the request refuses: the data field of its window field and the message for the user.
struct RangoIncorrecto {
  QString dataField;
  QString mensaje;
};

inline const QString kFechaIncorrecta = QStringLiteral("La fecha ingresada no es correcta!!");
inline const QString kDesdeMayor = QStringLiteral("La fecha desde es mayor que la fecha Hasta");
inline const QString kNumeroIncorrecto = QStringLiteral("El número ingresado no es correcto!!");
inline const QString kCuentaDesdeMayor = QStringLiteral("La cuenta desde es mayor que la cuenta Hasta");
inline const QString kNumeroDesdeMayor = QStringLiteral("El número desde es mayor que el número Hasta");

// The message for a refused date: kFechaIncorrecta and, on a second line, the form the workstation
// expects ("Ingrese la fecha como dd/mm/aaaa").
QString MensajeFechaIncorrecta();

// The ranges read once: the texts as typed (the printed ranges line shows them so), the dates as the formula
// writes them and the numbers as whole numbers; an empty field is an open end.
struct RangosLeidos {
  RangosBonos texto;
  std::optional<QString> fechaDesde, fechaHasta;  // "Date(2024,03,01)"
  std::optional<qint64> numeroDesde, numeroHasta;
};

// Numbers must be whole numbers and dates must be dates, or the formula would mean something else (or
// nothing): the ranges read, or the first wrong value in field order (dates, then numbers). A reversed
// account or number range (desde after hasta), which can only give an empty report, is refused on its
// "hasta" field.
std::variant<RangosLeidos, RangoIncorrecto> LeeRangos(const RangosBonos& r);

// The request for the ranges read. Account values keep their quotes doubled.
SolicitudBonos ArmaSolicitud(const RangosLeidos& r, EstadoBonos estado, bool resumido);

// The four header formulas, each from its settings keys as `cfg` reads them.
struct EncabezadoBonos {
  QString empresa, direccion, localidad, telefono;
};
EncabezadoBonos ArmaEncabezado(const std::function<QString(const QString&)>& cfg);

// The check of one field on Enter: the message to show ("" when right) and whether it is the "desde" date
// that is wrong (a "hasta" date cannot be compared with a "desde" that is no date).
struct ErrorCampo {
  QString mensaje;
  bool enDesde = false;
};
ErrorCampo ValidaCampo(const QString& dataField, const QString& texto, const QString& textoDesde);
