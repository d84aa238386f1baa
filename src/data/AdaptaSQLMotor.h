#pragma once
#include <QString>

// The small rewrite that code outside the data-access object applies to its own text when the program
// works on Oracle: TOP n becomes a ROWNUM limit, a lone "LEN" becomes "LENGTH". Any other engine gets the
// text unchanged.
QString AdaptaSQLMotor(const QString& Sentencia);
