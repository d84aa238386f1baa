#pragma once
#include <QDateTime>
#include <QString>

// The folder of one automatic mailing, with a trailing "/": "E-MAILS/ENVIOS/<date>/<time>" under the
// temporary folder, the date in the workstation's short form with "-" for "/" and the time in its long
// form with "." for ":" (a mailing that starts in another second gets a folder of its own). Each level is
// made private (0700) when missing; a level that exists must be a folder, never a link. Raises rt::VbError
// when a level cannot be made.
QString CarpetaEnvio(const QDateTime& momento);

// The files of one mailing of `nombre` (NombreArchivoEnvio of the account) printed at `momento`: the folder
// of CarpetaEnvio, or, when it already holds that name's files (whichever copy of the program made them),
// the first of "<time>-2", "<time>-3", ... beside it that does not; and in it the HTML file, made empty
// (0600) to claim the name. No other mailing takes a folder that holds the claim or the attachment of its
// name, so "<name>1.<format>" there is this mailing's alone. Raises rt::VbError when no folder or file can
// be made.
struct ArchivosEnvio {
  QString carpeta;  // with a trailing "/"
  QString html;
};
ArchivosEnvio ReservaEnvio(const QDateTime& momento, const QString& nombre);

// A file name made from an account code for a file of the mailing folder: path separators and control
// characters become "_", so the name never reaches outside the folder.
QString NombreArchivoEnvio(const QString& cuenta);
