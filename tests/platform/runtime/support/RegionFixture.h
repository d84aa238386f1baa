#pragma once
#include <QString>

#include "platform/runtime/RegionalSettings.h"

// "ar" = Argentine workstation ("," decimals, dd/MM/yyyy); "pt" = "." decimals, MM/dd/yyyy.
inline rt::RegionalSettings regionNamed(const QString& name) {
  return name == QLatin1String("pt") ? rt::RegionalSettings::pointDecimal() : rt::RegionalSettings::argentina();
}

#include <QMetaType>

#include "platform/runtime/Value.h"
Q_DECLARE_METATYPE(rt::Value)
