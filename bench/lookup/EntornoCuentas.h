#pragma once
#include <QTemporaryDir>

// A program folder of its own holding a company database with `cuentas` accounts, gDB connected to it as
// an administrator, settings read from it and the default query-mask file written.
struct EntornoCuentas {
  QTemporaryDir dir;
  explicit EntornoCuentas(int cuentas);
};
