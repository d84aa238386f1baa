// The launch string is read and its password masked as the program is loaded, before main() and before
// the program's other initialisers: from then on /proc/<pid>/cmdline no longer shows it. What is left is
// the dynamic loader's work and the shared libraries' own initialisers, which run before any of the
// program's. (A .preinit_array entry would run before those, but also before Qt and the sanitizers'
// runtime are ready, and the masker needs both.)
#include "startup/LineaDeComandos.h"

namespace {

// glibc calls the program's initialisers with argc, argv and envp; priority 101, the first a program may
// use, runs before the default-priority initialisers (those of the modules linked in statically).
[[gnu::constructor(101)]] void guardaAlCargar(int argc, char** argv, char**) { GuardaLineaDeComandos(argc, argv); }

}  // namespace
