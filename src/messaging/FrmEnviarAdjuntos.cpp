// Attachments, recipients and contact look-ups.
#include <QLineEdit>
#include <QStringList>

#include "data/SqlLiterals.h"
#include "lookup/Lib_ClsCons3.h"
#include "messaging/FrmEnviar.h"
#include "messaging/FrmEnviarVentana.h"
#include "platform/runtime/ErrorRecord.h"
#include "platform/runtime/Prompt.h"
#include "platform/suite/DialogoArchivo.h"
#include "platform/suite/Equipo.h"

namespace {

// Each filter is a caption and its patterns, with "|" between every caption and pattern.
const QString kFiltroAdjuntos = QStringLiteral(
    "All Files (*.*)|*.*|HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|Images (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");

// The paths of a dialog answer: one full path, or a folder and names separated by NUL.
QStringList rutasElegidas(const QString& respuesta) {
  // A single pick comes back as one full path with no NUL, so it is returned as it stands. Several
  // picks come as "folder\0a.txt\0b.txt", which becomes "folder/a.txt" and "folder/b.txt".
  const QStringList partes = respuesta.split(QChar(0));
  if (partes.size() == 1) return partes;
  QString carpeta = partes.first();
  if (!carpeta.endsWith(QLatin1Char('/')) && !carpeta.endsWith(QLatin1Char('\\'))) carpeta += QLatin1Char('/');
  QStringList rutas;
  for (qsizetype i = 1; i < partes.size(); ++i) rutas << carpeta + partes[i];
  return rutas;
}

}  // namespace

void FrmEnviar::cmdBrowse_Click() {
  try {
    DialogoArchivo d;
    d.Filtro = kFiltroAdjuntos;
    d.IndiceFiltro = 1;
    d.Titulo = QStringLiteral("Select File Attachment(s)");
    d.MultiSeleccion = true;
    d.CarpetaRecordada = QStringLiteral("Adjuntos");
    d.MuestraAbrir(&ventana());
    if (d.Cancelado || d.NombreArchivo.isEmpty()) return;

    // ";" separates the list: a name holding it would read as two attachments.
    QStringList rechazadas;
    FrmEnviarVentana& v = ventana();
    // Rejected paths are collected and named in one box after the loop, so the good ones of the
    // same pick are still attached.
    for (const QString& ruta : rutasElegidas(d.NombreArchivo)) {
      if (ruta.contains(QLatin1Char(';'))) {
        rechazadas << ruta;
        continue;
      }
      // Appends to the ";" list without a leading separator: starting from "" and picking a then b
      // gives "a", then "a;b".
      v.ponAdjuntos(v.adjuntos().isEmpty() ? ruta : v.adjuntos() + QLatin1Char(';') + ruta);
    }
    if (!rechazadas.isEmpty())
      rt::MsgBox(QStringLiteral("No se puede adjuntar un archivo cuyo nombre contiene \";\":") + QStringLiteral("\r\n") +
                     rechazadas.join(QStringLiteral("\r\n")),
                 rt::vbExclamation, QStringLiteral("Aviso"));
  } catch (const rt::VbError& e) {
    // Runtime errors show the description from their error record; any other exception shows its
    // own text.
    rt::MsgBox(e.record().description, rt::vbCritical, QStringLiteral("Error"));
  } catch (const std::exception& e) {
    rt::MsgBox(QString::fromLocal8Bit(e.what()), rt::vbCritical, QStringLiteral("Error"));
  }
}

void FrmEnviar::AbrirAdjunto(const QString& QueArchivo, const rt::Value& MostrarVentana) {
  // The opener gets the path as one argument: no quoting around blanks is needed, and the path goes as
  // it stands.
  int resultado = 0;
  // When the window is to be shown, mode 6 goes to the opener, otherwise 0.
  const bool mostrar = MostrarVentana.toBool();
  // On failure, a result of 2 is reported as a missing file; any other result is reported as
  // having no program to open it.
  if (!gEquipo().AbreDocumento(0, QString(), QueArchivo, QString(), QString(), mostrar ? 6 : 0, &resultado))
    rt::MsgBox(QStringLiteral("No se pudo abrir el archivo ") + QueArchivo +
                   (resultado == 2 ? QStringLiteral(": no existe.") : QStringLiteral(": no hay un programa para abrirlo.")),
               rt::vbExclamation, QStringLiteral("Aviso"));
}

void FrmEnviar::CmdAbrir_Click() {
  // Empty parts and all-blank entries such as the middle of "a; ;b" are skipped, and each path is
  // trimmed before it is opened.
  for (const QString& ruta : ventana().adjuntos().split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!ruta.trimmed().isEmpty()) AbrirAdjunto(ruta.trimmed(), rt::Value(true));
}

void FrmEnviar::CmdConsultar_Click() {
  Lib_ClsCons3& consulta = gLibConsulta();
  consulta.Checks = true;
  consulta.CampoDevuelto = QStringLiteral("email");
  // Captions the clerk reads, and widths that keep every column inside the window on a 1366-pixel screen
  // (an address of 50 letters shows whole).
  consulta.Columnas = {{QStringLiteral("email"), QStringLiteral("Correo electrónico"), 40},
                       {QStringLiteral("razonsocial"), QStringLiteral("Razón social"), 32},
                       {QStringLiteral("nombre"), QStringLiteral("Contacto"), 20},
                       {QStringLiteral("codigo"), QStringLiteral("Cuenta"), 8}};
  consulta.ConsultaSearch(QStringLiteral("Select * from vt_e_mail order by razonsocial"));

  QString texto;
  if (consulta.Valores && !consulta.Valores->isEmpty()) {
    // The list starts with an empty entry, so the chosen addresses begin at index 1; the send
    // skips the blank entry.
    QStringList elegidos{QString()};
    for (const rt::Value& v : *consulta.Valores) {
      elegidos << v.toString();
      // One choice writes its address into "Para"; two or more write kSeleccionMultiple, which
      // tells the send to mail each entry of gDestinatarios.
      texto = texto.isEmpty() ? v.toString() : kSeleccionMultiple;
    }
    // When nothing is chosen, gDestinatarios keeps its earlier entries while "Para" is cleared.
    gDestinatarios = elegidos;
  }
  PonTextoCampo(QStringLiteral("Para"), texto);
}

void FrmEnviar::cmdConsultarContacto_Click() {
  Lib_ClsCons3& consulta = gLibConsulta();
  // This is a single-choice look-up; the returned phone goes into the WhatsApp phone field, or an
  // empty value when nothing is picked.
  consulta.Checks = false;
  consulta.CampoDevuelto = QStringLiteral("telefono");
  consulta.Columnas = {{QStringLiteral("nombre_y_apellido"), QStringLiteral("Nombre y apellido"), 0},
                       {QStringLiteral("telefono"), QStringLiteral("Teléfono"), 0}};
  // The account is put into the query through sql::SQLValue rather than concatenated raw.
  consulta.ConsultaSearch(QStringLiteral("select nombre_y_apellido,telefono From ma_contactos where cuentarel=") +
                          sql::SQLValue(rt::Value(Cuenta)) + QStringLiteral(" order by nombre_y_apellido "));
  ventana().ponTelefonoWhatsapp(consulta.ValorDevuelto.toString());
}
