#pragma once
#include <QStringList>

// The addresses of the last multi-select recipient look-up, in elements 1..n; element 0 stays empty.
// The sending window cuts it back to element 0 alone when it loads its account.
extern QStringList gDestinatarios;
