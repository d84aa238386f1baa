#pragma once
#include <QString>

// The launch string of the command line. Sibling programs pass the password in it, and the process's
// argument memory is readable by every local user (ps, /proc/<pid>/cmdline) and lands in core files: the
// string is kept here, the password's characters in argv are overwritten, and the process is made not
// dumpable. The program calls it as it is loaded, before main() (src/app/GuardaAlCargar.cpp).
void GuardaLineaDeComandos(int argc, char** argv);

// The launch string kept by GuardaLineaDeComandos (arguments after the program name, joined by blanks),
// handed over once: nothing keeps it here afterwards, and a later call gives "". The application's
// arguments when it was never kept.
QString TomaLineaDeComandos();
