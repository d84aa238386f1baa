#pragma once
#include <QString>

// INI reader with the platform's semantics: sections and keys found without regard to case, the first
// match wins, values trimmed (one pair of surrounding double quotes removed), ";" starts a comment line,
// the default when the file, the section or the key is missing. A file named by file name alone is looked
// up in the program folder without regard to the case of its name. Text is UTF-8, or Windows-1252 when
// the file is not valid UTF-8 (files written by the rest of the suite).
class ArchivoIni {
 public:
  // LeeIni(file, section, key, default, value by reference): the value is also returned.
  QString LeeIni(const QString& Archivo, const QString& Seccion, const QString& Clave, const QString& Defecto = QString(),
                 QString* Valor = nullptr) const;

  // The file a name resolves to (see above).
  static QString resolve(const QString& Archivo);
};

// The global instance, created on first use.
ArchivoIni& gIni();
