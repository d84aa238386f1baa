#pragma once
#include <QString>

// The system's decimal separator: "," or ".".
QString SeparadorDecimal();
