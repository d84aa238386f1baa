#pragma once

// Makes Lib_FrmCons3 and Lib_FrmCons3Tree the windows of every lookup (gLibConsulta).
void InstalaVentanasConsulta();
