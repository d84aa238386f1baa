#pragma once
#include <QDateTime>
#include <QString>

// The folder of one automatic mailing, with a trailing "/": "E-MAILS/ENVIOS/<date>/<time>" under the
// temporary folder, the date in the workstation's short form with "-" for "/" and the time in its long
// form with "." for ":" (a mailing that starts in another second gets a folder of its own). Each level is
// made private (0700) when missing; a level that exists must be a folder, never a link. Raises rt::VbError
// when a level cannot be made.
QString CarpetaEnvio(const QDateTime& momento);

// A file name made from an account code for a file of the mailing folder: path separators and control
// characters become "_", so the name never reaches outside the folder.
QString NombreArchivoEnvio(const QString& cuenta);
