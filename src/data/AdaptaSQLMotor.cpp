/*
 * Sends statement text through the Oracle rewrite only on Oracle connections.
 */
#include "data/AdaptaSQLMotor.h"

#include "data/DB_Dll.h"
#include "data/DialectoOracle.h"

QString AdaptaSQLMotor(const QString& Sentencia) { return gDB().EsOracle() ? oracle::AdaptaMotor(Sentencia) : Sentencia; }
