#pragma once
#include <QString>

// The skin a user chose for a database: the "Styles" key of the section
// "<WORKSTATION USER>_<DATABASE>Styles" of "velqon.ini" (default "4"), read as a rounded leading number.
struct SkinElegido {
  int numero = 4;
  QString ruta;        // relative to the program folder
  QString archivoIni;  // settings file inside a skin folder, "" for a single-file skin
};

// The skin of a style number: 1 Vista, 2 WinXP.Luna, 3 WinXP.Royale, 4 iTunes, anything else Office2007.
SkinElegido SkinDeNumero(int numero);
// The skin of the INI value ("2.6" is style 3, a text that is no number is 0).
SkinElegido SkinDeValor(const QString& valor);
// The INI section of the skin choice.
QString SeccionSkin(const QString& usuarioEquipo, const QString& baseDeDatos);
