#include "startup/InstalaConsultas.h"

#include "lookup/ventanas/InstalaVentanasConsulta.h"
#include "lookup/ventanas/LanzaPrograma.h"
#include "startup/MenuExes.h"

void InstalaConsultas() {
  InstalaVentanasConsulta();
  setLanzaPrograma([](const QString& programa, const QString& parametro) {
    // The lookup neither waits for the program nor uses its task id.
    QString p = parametro;
    qint64 tarea = 0;
    MenuExes(programa, p, tarea);
  });
}
