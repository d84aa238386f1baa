#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The query-mask file ("consultas.qvl"): fixed records of 1202 bytes in Windows-1252, no header, each
// telling the lookups which columns to show for one table or view. Fields are left-aligned and padded
// with blanks; a field never written holds NUL bytes, which count as padding too.
//
// The file is trusted configuration: its column lists and conditions reach SQL as they stand, so it must
// be writable by administrators only.
namespace mascaras {

constexpr int kLargoRegistro = 1202;
constexpr int kLargoTitulo = 100;
constexpr int kLargoTabla = 100;
constexpr int kLargoCampos = 500;
constexpr int kLargoExtra = 500;

// One record as stored (texts without their padding).
struct MascaraConsulta {
  QString Titulo, Tabla, Campos, Extra;
};

// The record's bytes: every field cut or blank-padded to its width, CR LF at the end.
QByteArray registro(const MascaraConsulta& m);

// What a lookup takes from a matching record.
struct MascaraLeida {
  QString tabla;   // the name as stored in the file
  QString campos;  // the column list joined with ","; "*" when the record lists none
  QString extra;   // the default condition, possibly empty
};

// The first record whose table equals `tabla` (trimmed, any case); nullopt when the file is missing, cannot
// be read, or holds no such record. A record with an empty table never matches.
std::optional<MascaraLeida> busca(const QString& ruta, const QString& tabla);

// Appends the eleven default records at `ruta` (created when missing), starting just after the last
// whole record, so a partial record at the end is overwritten. Raises run-time error 75 when the file
// cannot be opened or written.
void escribeDefaults(const QString& ruta);

}  // namespace mascaras

// Writes the default query masks to the file named by gLibConsulta's gRutaMascaraConsultas (see
// mascaras::escribeDefaults). Raises on failure.
void CreaMascarasConsultasDefault();
