/*
 * Installs, for the life of a VentanasFalsas, factories that build grid and tree lookup windows
 * which show nothing. Each creation bumps a counter in the shared RegistroVentanas. MuestraModal
 * copies the variables the lookup class set into that record, then answers with the record's
 * chosen value and ticked rows. The destructor removes both factories.
 */
#include "lookup/support/VentanasFalsas.h"

namespace {

class Grilla : public VentanaConsultaGrilla {
 public:
  explicit Grilla(RegistroVentanas& r) : m_r(r) {}
  void DesmarcaTodas() override { ++m_r.desmarcadas; }
  void MuestraModal() override {
    m_r.sql = sql;
    m_r.campoBusqueda = CampoBusqueda;
    m_r.filtroInicial = FiltroInicial;
    m_r.campoDevuelto = CampoDevuelto;
    m_r.valoresDefault = ValoresDefault;
    m_r.connString = gConnString;
    m_r.ordenarPorLwv = OrdenarPorLwv;
    m_r.checkBoxes = CheckBoxes;
    m_r.usaCantidades = UsaCantidades;
    m_r.usaLike = CfgUsaConsultaLIKE;
    m_r.cmpsDevueltos = CmpsDevueltos;
    // Read before the collections are created below, so it records whether the lookup class left
    // both unset when the window loaded.
    m_r.valoresNadaAlCargar = !Valores && !Cantidades;
    // Loading creates both collections; accepting fills the chosen value and the ticked rows.
    Valores = nuevaColeccion();
    Cantidades = nuevaColeccion();
    for (const QString& m : m_r.marcados) Valores->append(m);
    ValorDevuelto = m_r.elegido;
  }
  void Descarga() override { ++m_r.descargadas; }

 private:
  RegistroVentanas& m_r;
};

class Arbol : public VentanaConsultaArbol {
 public:
  explicit Arbol(RegistroVentanas& r) : m_r(r) {}
  void MuestraModal() override {
    m_r.sql = sql;
    m_r.campoDevuelto = CampoDevuelto;
    m_r.checkBoxes = CheckBoxes;
    Valores = nuevaColeccion();
    ValorDevuelto = m_r.elegido;
  }

 private:
  RegistroVentanas& m_r;
};

}  // namespace

VentanasFalsas::VentanasFalsas() {
  setVentanasConsulta(
      [this]() -> std::unique_ptr<VentanaConsultaGrilla> {
        ++r.grillas;
        return std::make_unique<Grilla>(r);
      },
      [this]() -> std::unique_ptr<VentanaConsultaArbol> {
        ++r.arboles;
        return std::make_unique<Arbol>(r);
      });
}

VentanasFalsas::~VentanasFalsas() { setVentanasConsulta({}, {}); }
