#pragma once
#include <QString>

// pdftotext -layout of a PDF file; "" when it cannot be read.
QString pdfTexto(const QString& pdf);
