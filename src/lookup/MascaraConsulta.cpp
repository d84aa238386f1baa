#include "lookup/MascaraConsulta.h"

#include <QFile>

#include "lookup/ArchivoEntero.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Text1252.h"

namespace mascaras {
namespace {

struct Defecto {
  const char* tabla;
  const char* titulo;
  const char* campos;
};

// The table names keep their trailing blanks as written; the padding makes them invisible.
constexpr Defecto kDefectos[] = {
    {"V_MA_ARTICULOS", "ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"VT_CLIENTES", "CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"VT_PROVEEDORES", "PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"MA_CONTACTOS", "CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"V_TA_VENDEDORES", "VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"V_TA_TECNICOS", "TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"V_MA_MANTENIMIENTOS", "MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"MA_CUENTAS", "CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"V_TA_Tareas  ", "TAREAS", "|Descripcion|IdTarea| "},
    {"V_TA_UnidadNegocio", "UnidadNegocio", "|Descripcion|Codigo|"},
    {"V_TA_DEPOSITO", "DEPOSITO", "|Descripcion|IdDeposito|"},
};

QByteArray campo(const QString& texto, int largo) {
  QByteArray b = rt::toWin1252(texto).left(largo);
  b.append(largo - b.size(), ' ');
  return b;
}

// A field as text: NUL bytes (never written) are padding like blanks.
QString lee(const QByteArray& reg, int desde, int largo) {
  QByteArray b = reg.mid(desde, largo);
  b.replace('\0', ' ');
  return rt::fromWin1252(b).trimmed();
}

}  // namespace

QByteArray registro(const MascaraConsulta& m) {
  QByteArray r;
  r.reserve(kLargoRegistro);
  r += campo(m.Titulo, kLargoTitulo);
  r += campo(m.Tabla, kLargoTabla);
  r += campo(m.Campos, kLargoCampos);
  r += campo(m.Extra, kLargoExtra);
  r += "\r\n";
  return r;
}

std::optional<MascaraLeida> busca(const QString& ruta, const QString& tabla) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString buscada = tabla.trimmed();
  for (;;) {
    const QByteArray reg = f.read(kLargoRegistro);
    // A partial record at the end reads as if padded with NULs, as a random-access read would give it.
    if (reg.isEmpty()) return std::nullopt;
    const QByteArray entero = reg.size() < kLargoRegistro ? reg + QByteArray(kLargoRegistro - reg.size(), '\0') : reg;
    const QString t = lee(entero, kLargoTitulo, kLargoTabla);
    if (t.isEmpty() || t.compare(buscada, Qt::CaseInsensitive) != 0) continue;
    MascaraLeida m;
    m.tabla = t;
    QString c = lee(entero, kLargoTitulo + kLargoTabla, kLargoCampos).replace(QLatin1Char('|'), QLatin1Char(',')).trimmed();
    if (c.startsWith(QLatin1Char(','))) c.remove(0, 1);
    if (c.endsWith(QLatin1Char(','))) c.chop(1);
    m.campos = c.isEmpty() ? QStringLiteral("*") : c;
    m.extra = lee(entero, kLargoTitulo + kLargoTabla + kLargoCampos, kLargoExtra);
    return m;
  }
}

void escribeDefaults(const QString& ruta) {
  // The new content is built whole and replaces the file in one step, so a failure half-way (a full
  // disk) leaves the file as it was. Records go just after the last whole one: a partial record at the
  // end is overwritten. Record numbers are 16-bit in the file's original form.
  QByteArray datos = archivo_entero::lee(ruta);
  datos.truncate(datos.size() / kLargoRegistro * kLargoRegistro);
  for (const Defecto& d : kDefectos) {
    if (datos.size() / kLargoRegistro + 1 > 32767) throw rt::VbError(rt::errOverflow, QStringLiteral("Desbordamiento"));
    datos += registro(
        {QString::fromLatin1(d.titulo).trimmed(), QString::fromLatin1(d.tabla), QString::fromLatin1(d.campos).trimmed(), QString()});
  }
  archivo_entero::reemplaza(ruta, datos);
}

}  // namespace mascaras

void CreaMascarasConsultasDefault() { mascaras::escribeDefaults(gLibConsulta().gRutaMascaraConsultas); }
