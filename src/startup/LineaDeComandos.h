#pragma once
#include <QPair>
#include <QString>
#include <QVector>

#include "startup/ParametrosLanzamiento.h"

// A launch string read: its parameters and what start-up checks of the string itself, which is not kept.
struct Lanzamiento {
  ParametrosLanzamiento parametros;
  qsizetype largo = 0;   // the string's length (start-up refuses one past the line limit)
  bool enBlanco = true;  // nothing but blanks (start-up may take the connection of the INI file instead)

  // `rangosClave`: as for ParametrosLanzamiento::lee.
  static Lanzamiento lee(const QString& texto, QVector<QPair<qsizetype, qsizetype>>* rangosClave = nullptr);
};

// The launch of the command line. Sibling programs pass the password in it, and the process's argument
// memory is readable by every local user (ps, /proc/<pid>/cmdline) and lands in core files: the launch is
// read here once into its parameters (the string itself is not kept), the password's characters in argv
// are overwritten, and the process is made not dumpable. The program calls it as it is loaded, before
// main() (src/app/GuardaAlCargar.cpp).
void GuardaLineaDeComandos(int argc, char** argv);

// The launch read by GuardaLineaDeComandos (arguments after the program name, joined by blanks), handed
// over once: nothing keeps it here afterwards, and a later call gives an empty launch. The application's
// arguments, read, when it was never kept.
Lanzamiento TomaLineaDeComandos();
