/*
 * Generates the demo chart of accounts: a fixed set of own accounts, then customers and suppliers
 * built from name, street and locality pools by a fixed-seed QRandomGenerator. Each generated
 * account gets a CUIT whose check digit comes from CuitConDigito. tercero draws locality, phone,
 * address, kind of holder and CUIT, in that order, from the shared generator. inserta writes the
 * result, turning empty texts into null QVariants. Customers are drawn before suppliers, so the
 * same counts always give the same rows, while a different customer count changes every supplier.
 */
#include "DemoCuentas.h"

#include <QRandomGenerator>
#include <QStringList>

#include "DemoDb.h"

namespace {

// Locality with its province and telephone area code, leading 0 included. tercero favours the
// first seven entries.
struct Localidad {
  const char* nombre;
  const char* provincia;
  const char* caracteristica;
};

const Localidad kLocalidades[] = {
    {"Rosario", "Santa Fe", "0341"},
    {"Funes", "Santa Fe", "0341"},
    {"Villa Gobernador Gálvez", "Santa Fe", "0341"},
    {"Santa Fe", "Santa Fe", "0342"},
    {"Rafaela", "Santa Fe", "03492"},
    {"Venado Tuerto", "Santa Fe", "03462"},
    {"Casilda", "Santa Fe", "03464"},
    {"Córdoba", "Córdoba", "0351"},
    {"Villa María", "Córdoba", "0353"},
    {"Río Cuarto", "Córdoba", "0358"},
    {"San Francisco", "Córdoba", "03564"},
    {"Paraná", "Entre Ríos", "0343"},
    {"Gualeguaychú", "Entre Ríos", "03446"},
    {"Pergamino", "Buenos Aires", "02477"},
    {"San Nicolás de los Arroyos", "Buenos Aires", "0336"},
    {"La Plata", "Buenos Aires", "0221"},
    {"Mar del Plata", "Buenos Aires", "0223"},
    {"Bahía Blanca", "Buenos Aires", "0291"},
    {"Ciudad Autónoma de Buenos Aires", "CABA", "011"},
    {"Mendoza", "Mendoza", "0261"},
    {"San Miguel de Tucumán", "Tucumán", "0381"},
    {"Salta", "Salta", "0387"},
    {"Neuquén", "Neuquén", "0299"},
    {"Corrientes", "Corrientes", "0379"},
};

const char* kCalles[] = {
    "San Martín",     "Belgrano",    "Rivadavia", "Mitre",        "Sarmiento", "9 de Julio", "Urquiza",    "Moreno",
    "Av. Pellegrini", "Bv. Oroño",   "Córdoba",   "Entre Ríos",   "Mendoza",   "Corrientes", "Salta",      "Tucumán",
    "Italia",         "España",      "Alvear",    "Dorrego",      "Laprida",   "Av. Colón",  "25 de Mayo", "Brown",
    "Lavalle",        "Av. Francia", "Maipú",     "Sgto. Cabral", "Zeballos",  "Catamarca",
};

const char* kApellidos[] = {
    "González", "Rodríguez", "Gómez",   "Fernández", "López",     "Díaz",    "Martínez", "Pérez",  "García",  "Sánchez",
    "Romero",   "Sosa",      "Álvarez", "Torres",    "Ruiz",      "Ramírez", "Flores",   "Acosta", "Benítez", "Medina",
    "Herrera",  "Suárez",    "Aguirre", "Giménez",   "Gutiérrez", "Pereyra", "Rojas",    "Molina", "Castro",  "Ortiz",
    "Silva",    "Núñez",     "Luna",    "Juárez",    "Cabrera",   "Ríos",    "Ferreyra", "Godoy",  "Morales", "Domínguez",
    "Bianchi",  "Rossi",     "Ferrari", "Lombardi",  "Galli",     "Costa",   "Marino",   "Bruno",  "Moretti", "Colombo",
};

const char* kNombresMujer[] = {"María Laura", "Ana",   "Lucía",    "Valeria", "Florencia", "Carolina", "Silvina",
                               "Mariana",     "Paula", "Gabriela", "Natalia", "Romina",    "Soledad",  "Julieta"};
const char* kNombresVaron[] = {"Juan Carlos", "Martín", "Diego",   "Sebastián", "Pablo",   "Alejandro", "Javier",
                               "Gustavo",     "Hernán", "Marcelo", "Fernando",  "Nicolás", "Ricardo",   "Matías"};

const char* kRubros[] = {
    "Ferretería",
    "Distribuidora",
    "Autoservicio",
    "Panificadora",
    "Agropecuaria",
    "Transportes",
    "Materiales",
    "Librería",
    "Farmacia",
    "Carnicería",
    "Corralón",
    "Metalúrgica",
    "Estación de Servicio",
    "Almacén",
    "Veterinaria",
    "Frigorífico",
    "Cooperativa Agrícola",
    "Bazar",
    "Lácteos",
    "Textil",
};
const char* kNombresFantasia[] = {
    "El Tornillo", "La Esperanza", "Don Luis",    "San Cayetano", "Los Aromos", "El Ceibo",    "La Pampa",
    "Del Litoral", "Santa Rita",   "El Progreso", "La Unión",     "Del Sur",    "Las Acacias", "Paraná",
    "El Trébol",   "La Victoria",  "San José",    "Los Andes",    "Del Centro", "La Amistad",
};
// S.R.L. appears twice, so elige picks it two times in five.
const char* kSociedades[] = {"S.A.", "S.R.L.", "S.A.S.", "S.H.", "S.R.L."};

// Uniform pick from a fixed array. The size comes from the array type, so adding entries needs no
// other change.
template <typename T, std::size_t N>
const T& elige(QRandomGenerator& r, const T (&lista)[N]) {
  return lista[r.bounded(static_cast<quint32>(N))];
}

// '0341' leaves 7 local digits, formatted '(0341) 4xx-xxxx'. '011' leaves 8 and '03492' leaves 6.
// The first local digit is always 4, and the last four go after the dash.
QString telefono(QRandomGenerator& r, const Localidad& l) {
  const QString area = u(l.caracteristica);
  const int digitos = 10 - static_cast<int>(area.size() - 1);  // the area code without its 0 and the number make 10
  QString numero;
  for (int i = 0; i < digitos; ++i) numero += QChar(u'0' + (i == 0 ? 4 : static_cast<int>(r.bounded(10))));
  return QStringLiteral("(%1) %2-%3").arg(area, numero.left(digitos - 4), numero.right(4));
}

// Account row before insertion. inserta turns empty texts into null values, while restringida is
// always bound as a number.
struct Cuenta {
  QString codigo, opcional, descripcion, medio, tipoVista, cuit, domicilio, localidad, provincia, telefono;
  int restringida = 0;
};

bool inserta(DemoDb& db, const Cuenta& c) {
  auto nulo = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
  return db.ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, MedioDePago, TipoVista, Restringida, "
                                   "Cuit, Domicilio, Localidad, Provincia, Telefono) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {c.codigo, nulo(c.opcional), c.descripcion, nulo(c.medio), nulo(c.tipoVista), c.restringida, nulo(c.cuit),
                     nulo(c.domicilio), nulo(c.localidad), nulo(c.provincia), nulo(c.telefono)});
}

// Draws numbers until CuitConDigito accepts one, skipping those whose check digit would be 10.
// Prefixes of 30 and above draw from 70000000 to 71999999, and lower prefixes from 12000000 to
// 41999999. Both ranges fit the eight digits CuitConDigito needs.
QString cuitAlAzar(QRandomGenerator& r, int prefijo) {
  while (true) {
    const int base = prefijo >= 30 ? 70000000 : 12000000;
    const int rango = prefijo >= 30 ? 2000000 : 30000000;
    const QString c = CuitConDigito(prefijo, base + static_cast<int>(r.bounded(rango)));
    if (!c.isEmpty()) return c;
  }
}

// tipo 0–3 gives a person (40%) named 'Surname, Name'; DemoConsultas uses that comma to tell
// persons from companies. tipo 4–7 gives a trade name (40%) and 8–9 a family business (20%). CUIT
// prefixes are 27 for women, 20 for men and 30 for companies.
Cuenta tercero(QRandomGenerator& r, const QString& codigo, const QString& opcional) {
  Cuenta c;
  c.codigo = codigo;
  c.opcional = opcional;
  // Most customers and suppliers are near the company, in the south of Santa Fe.
  const Localidad& l = r.bounded(2u) == 0 ? kLocalidades[r.bounded(7u)] : elige(r, kLocalidades);
  c.localidad = u(l.nombre);
  c.provincia = u(l.provincia);
  c.telefono = telefono(r, l);
  c.domicilio = u(elige(r, kCalles)) + QLatin1Char(' ') + QString::number(100 + r.bounded(4800));
  const quint32 tipo = r.bounded(10u);
  if (tipo < 4) {  // a person
    const bool mujer = r.bounded(2u) == 0;
    c.descripcion = u(elige(r, kApellidos)) + QStringLiteral(", ") + u(mujer ? elige(r, kNombresMujer) : elige(r, kNombresVaron));
    c.cuit = cuitAlAzar(r, mujer ? 27 : 20);
  } else if (tipo < 8) {  // a business under a trade name
    c.descripcion = u(elige(r, kRubros)) + QLatin1Char(' ') + u(elige(r, kNombresFantasia)) + QLatin1Char(' ') + u(elige(r, kSociedades));
    c.cuit = cuitAlAzar(r, 30);
  } else {  // a family business
    c.descripcion = u(elige(r, kApellidos)) + QStringLiteral(" Hnos. ") + u(elige(r, kSociedades));
    c.cuit = cuitAlAzar(r, 30);
  }
  return c;
}

// Own accounts use dotted codes that start with a digit, so the LIKE 'C%' and 'P%' filters
// elsewhere in the demo never select them. An empty medio or vista becomes null on insert.
QList<Cuenta> cuentasPropias() {
  auto cuenta = [](const char* codigo, const char* opcional, const char* descripcion, const char* medio, const char* vista,
                   int restringida) {
    Cuenta c;
    c.codigo = u(codigo);
    c.opcional = u(opcional);
    c.descripcion = u(descripcion);
    c.medio = u(medio);
    c.tipoVista = u(vista);
    c.restringida = restringida;
    return c;
  };
  return {
      cuenta("1.1.1.01", "CAJA", "Caja en Pesos", "EF", "", 0),
      cuenta("1.1.1.02", "CAJAUSD", "Caja en Dólares", "EF", "", 0),
      cuenta("1.1.1.09", "CAJAGER", "Caja Gerencia", "EF", "", 1),
      cuenta("1.1.2.01", "NACION", "Banco de la Nación Argentina Cta. Cte.", "CH", "BC", 0),
      cuenta("1.1.2.02", "SANTAFE", "Nuevo Banco de Santa Fe Cta. Cte.", "CH", "BC", 0),
      cuenta("1.1.2.03", "GALICIA", "Banco Galicia Cta. Cte.", "DB", "BC", 0),
      cuenta("1.1.3.01", "VALORES", "Valores a Depositar", "CH", "", 0),
      cuenta("1.1.3.02", "TARJETAS", "Tarjetas de Crédito a Cobrar", "TJ", "", 0),
      cuenta("1.1.5.01", "RETIVA", "Retenciones de IVA Sufridas", "RI", "", 0),
      cuenta("1.1.5.02", "RETGAN", "Retenciones de Ganancias Sufridas", "RG", "", 0),
      cuenta("1.1.5.03", "RETIIBB", "Retenciones de Ingresos Brutos Sufridas", "RB", "", 0),
      cuenta("1.1.5.04", "RETSUSS", "Retenciones de Seguridad Social Sufridas", "RO", "", 0),
      cuenta("4.1.1.01", "VENTAS", "Ventas de Mercaderías", "", "", 0),
      cuenta("5.1.1.01", "CMV", "Costo de Mercaderías Vendidas", "", "", 0),
      cuenta("5.2.1.01", "DESCOBT", "Descuentos Obtenidos", "", "", 0),
      cuenta("5.3.1.01", "SUELDOS", "Sueldos y Jornales", "", "", 1),
  };
}

}  // namespace

// Precondition: prefijo has two digits and numero at most eight, so base has exactly ten digits
// for the weighted sum. Example: 20 and 12345678 give 10+0+3+4+21+24+25+24+21+16 = 148, then 148 %
// 11 = 5 and 11 − 5 = 6, giving '20-12345678-6'. A remainder of 0 yields 11, stored as 0. A
// remainder of 1 yields 10, which has no digit, so an empty string asks the caller to draw again.
QString CuitConDigito(int prefijo, int numero) {
  const QString base = QString::number(prefijo) + QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
  static const int pesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  int suma = 0;
  for (int i = 0; i < 10; ++i) suma += base.at(i).digitValue() * pesos[i];
  int digito = 11 - suma % 11;
  if (digito == 11) digito = 0;
  if (digito == 10) return QString();
  return base.left(2) + QLatin1Char('-') + base.mid(2, 8) + QLatin1Char('-') + QString::number(digito);
}

bool CargaCuentasDemo(DemoDb& db, int clientes, int proveedores) {
  // Fixed seed, so the same counts produce the same accounts on every run. Own accounts draw
  // nothing, and customers draw before suppliers.
  QRandomGenerator r(20261212);
  for (const Cuenta& c : cuentasPropias())
    if (!inserta(db, c)) return false;
  for (int i = 1; i <= clientes; ++i) {
    // Customer i gets code C plus i zero-padded to five digits, and optional code 1000 + i: i = 7
    // gives C00007 and 1007. Suppliers use P and 5000 + i instead.
    const Cuenta c = tercero(r, QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), QString::number(1000 + i));
    if (!inserta(db, c)) return false;
  }
  for (int i = 1; i <= proveedores; ++i) {
    const Cuenta c = tercero(r, QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')), QString::number(5000 + i));
    if (!inserta(db, c)) return false;
  }
  return true;
}
