#pragma once
#include <QString>
#include <QStringList>

namespace suite {

// Settings of the program configuration file that decide how safe a connection is fail closed: a value the
// program does not know is an error that names the key, the value, the file and what the key takes, and the
// caller connects nowhere. So is a file that cannot be read (the error names it and says why: never the
// default), a key given by two lines with different values (the error names both lines), and a line that
// reads as the key but is not plainly `key=value` (the error names it).

// The value of `key` among `admitidos` (letter case and surrounding blanks aside), spelt as in `admitidos`;
// `porOmision` when the key is missing or blank; "" with `error` set for any other value.
QString eleccionDeSeguridad(const QString& key, const QStringList& admitidos, const QString& porOmision, QString& error);
// The certificate-authority file that `key` names ("" when none); "" with `error` set when the file does not
// exist, cannot be read or holds no certificate.
QString archivoDeCertificados(const QString& key, QString& error);

}  // namespace suite
