#pragma once
#include <QString>

class BaseArranque;

// Replaces the fresh company database of `base` with the demo company (zen_demo) and connects gDB to it as
// "admin". False when the demo cannot be made or opened.
bool AbreDemo(const BaseArranque& base);
QString ArchivoDemo(const BaseArranque& base);

// The booklet report run to a saved report file in the temporary folder, as the report window's "MENSAJE"
// key runs it; its path.
QString ReporteGuardado();
