/*
 * Turns a stored style value into the skin to load, and names the INI section that keeps that
 * choice for each workstation user and database.
 */
#include "startup/EstilosSkin.h"

#include "platform/runtime/Conversions.h"

SkinElegido SkinDeNumero(int numero) {
  SkinElegido s;
  s.numero = numero;
  switch (numero) {
    case 1: s.ruta = QStringLiteral("Styles/Vista.cjstyles"); break;
    case 2: s.ruta = QStringLiteral("Styles/WinXP.Luna.cjstyles"); break;
    case 3: s.ruta = QStringLiteral("Styles/WinXP.Royale.cjstyles"); break;
    // Style 4 is a folder with its own settings file; the other styles are single files.
    case 4:
      s.ruta = QStringLiteral("Styles/iTunes");
      s.archivoIni = QStringLiteral("Normalitunes.ini");
      break;
    default: s.ruta = QStringLiteral("Styles/Office2007.cjstyles"); break;
  }
  return s;
}

SkinElegido SkinDeValor(const QString& valor) {
  // Rounding comes before the range check: "4.4" gives 4, but "4.6" gives 5, which is out of range
  // and maps to Office2007.
  const double n = rt::roundHalfEven(rt::Val(valor));
  return SkinDeNumero(n >= 1 && n <= 4 ? static_cast<int>(n) : 0);
}

QString SeccionSkin(const QString& usuarioEquipo, const QString& baseDeDatos) {
  // For example, ("ana", "base1") gives "ANA_BASE1Styles".
  return usuarioEquipo.toUpper() + QLatin1Char('_') + baseDeDatos.toUpper() + QStringLiteral("Styles");
}
