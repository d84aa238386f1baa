#pragma once
#include <QStringList>

// The tables start-up reads and writes. A database that opens but lacks them (an empty file, another
// program's database) would fail every setting with a dialog of its own.
QStringList TablasNecesarias();

// The needed tables the open database lacks, in the order above; empty when all are there (or the
// database cannot list its tables, which the steps that follow report themselves).
QStringList TablasQueFaltan();

// True when the database has the tables, or lacks only the settings table (the settings load says so and the
// start-up goes on with the settings' starting values); otherwise one message names the database and what it
// lacks.
bool VerificaEsquema();
