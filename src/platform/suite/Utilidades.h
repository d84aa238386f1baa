#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/runtime/Currency.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/runtime/Value.h"

class QWidget;

// Text, number, date, path and window helpers of the suite library. The operations live in files by
// concern (UtilidadesTexto, UtilidadesNumeros, UtilidadesFechas, UtilidadesRutas, UtilidadesCifrado,
// UtilidadesErrores, UtilidadesVentanas .cpp); more operations slot in the same way.
// Paths use "/".
class Utilidades {
 public:
  // --- text
  // The value as text; "" for Null and Empty, never Null.
  QString TextoNoNulo(const rt::Value& v) const;
  // Every occurrence of `Caracter` replaced by `Reemplazo`, or removed when none is given. The caller's
  // text changes too and is returned.
  QString ReemplazaCaracter(QString& Texto, const QString& Caracter, const std::optional<QString>& Reemplazo = std::nullopt) const;
  // Every occurrence of `Buscar` replaced (an empty `Buscar` changes nothing).
  QString Reemplaza(const QString& Texto, const QString& Buscar, const QString& Reemplazo) const;
  QString ReemplazaTexto(const QString& Texto, const QString& Buscar, const QString& Reemplazo) const;
  // Exactly `Largo` characters: left-aligned, cut or padded with blanks on the right.
  QString RellenaDerecha(const QString& Texto, int Largo) const;
  // With a width: exactly that width (padded with blanks on the right, or cut). Without: the text
  // trimmed, for showing.
  QString AnchoFijo(const QString& Texto, std::optional<int> Ancho = std::nullopt) const;
  // Number of words (runs of non-blank characters).
  int CuentaPalabras(const QString& Texto) const;
  // Right-aligned in `Largo` columns, blanks added on the left; a longer text comes back whole (an amount
  // is never cut to fit).
  QString RellenaIzquierda(const QString& Texto, int Largo) const;
  // The text cleaned for sending or printing: control characters other than tab, CR and LF removed. Not
  // trimmed.
  QString LimpiaTexto(const QString& Texto) const;
  // The content of a fixed-length field: up to its first NUL, trailing blanks removed, then cleaned as
  // LimpiaTexto.
  QString LimpiaBuffer(const QString& Buffer) const;
  // True when `Valor` equals one of the elements, without regard to letter case (codes and keys).
  bool EstaEnLista(const QString& Valor, const QStringList& Lista) const;
  // A description for one line: runs of blanks and line breaks become one blank, outer blanks go.
  QString AjustaDescripcion(const QString& Texto) const;

  // --- numbers
  // The amount a text shows in the workstation's number format, as currency (four decimals, the fifth
  // rounded half to even): blanks, a currency symbol and a sign may lead; thousands separators are
  // skipped; an exponent ("1,5E-14") is applied; reading stops at the first character that does not fit;
  // no number gives 0. A text with no regional decimal separator whose only other separator is not
  // followed by exactly three digits takes that one as the decimal point ("1234.5" is 1234,5 on a ","
  // workstation, "1.234" is 1234).
  // Raises run-time error 6 beyond the currency range.
  rt::Currency TextoAMoneda(const QString& Texto) const;
  // The whole number a text shows: TextoAMoneda rounded half to even; error 6 beyond 32 bits.
  qint32 TextoAEntero(const QString& Texto) const;

  // --- dates
  // The date literal of a report selection formula for a date text (regional form, or ISO yyyy-MM-dd):
  // "Date(yyyy,mm,dd)". Raises run-time error 13 when the text is no date.
  QString FechaFormula(const QString& Fecha) const;

  // --- paths
  // The path with a trailing "/" added when missing; "" stays "".
  QString AgregaBarra(const QString& Ruta) const;
  // The parts of a path ("/" or "\\" separate folders): folder with its trailing separator, file name
  // without extension, extension without the dot ("" when the name has none).
  struct PartesRuta {
    QString Carpeta, Nombre, Extension;
  };
  PartesRuta SeparaRuta(const QString& Ruta) const;

  // --- reversible protection of stored credentials
  // Authenticated encryption (XSalsa20-Poly1305, random nonce) with the key of the program configuration
  // file (made on first use). The output uses only A-Z a-z 0-9 "-" "_" (no comma, quote or line break).
  // Raises run-time error 70 when no key can be kept.
  QString Encripta(const QString& Texto) const;
  // The original text; "" for anything that is not an intact output of Encripta with this key.
  QString Desencripta(const QString& Texto) const;

  // --- errors
  // Shows the error (number and description; title: its source) with `Botones` (default Abort/Retry/
  // Ignore with the critical icon) and returns the pressed button, also through `Boton`.
  int MuestraError(const rt::ErrorRecord& Error, int Botones = rt::kErrorButtons, const QString& Titulo = QString(),
                   int* Boton = nullptr) const;

  // --- windows (need a QApplication)
  // Shows a calendar on the date of `Fecha`; the chosen date comes back in `Fecha` (unchanged when
  // cancelled).
  void ElegirFecha(QString& Fecha) const;
  // Visual set-up of a window at load: a window not yet shown is centred on its parent or its screen.
  void PreparaFormulario(QWidget* Ventana, bool Opcion = false) const;
  // Restore the layout saved for a window at load / save it at unload (ui::WindowLayoutStore; `Clave`
  // empty: the window's object name).
  void RestauraFormulario(QWidget* Ventana, const QString& Clave = QString()) const;
  void GuardaFormulario(QWidget* Ventana, const QString& Clave = QString()) const;
};

// The global instance, created on first use.
Utilidades& gUtil();
