/*
 * Loads the lookup tables from fixed rows and generated articles, then customers, suppliers,
 * contacts and mail addresses built over the accounts already in MA_CUENTAS. CargaConsultasDemo
 * creates one QRandomGenerator with a fixed seed and passes it on to cuentas. Every draw therefore
 * comes in the same order, and adding, removing or reordering a draw changes every row generated
 * after it. Small helpers read back an account's name and first contact through a raw SQLite
 * statement on DemoDb's handle, and derive mail domains and addresses from those names.
 */
#include "DemoConsultas.h"

#include <QRandomGenerator>
#include <QStringList>

#include "DemoDb.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace {

// Runs the same statement once per value list and stops at the first failure. The statements
// passed in are plain ASCII, so fromLatin1 keeps them intact.
bool filas(DemoDb& db, const char* sentencia, const QList<QVariantList>& valores) {
  for (const QVariantList& v : valores)
    if (!db.ejecuta(QString::fromLatin1(sentencia), v)) return false;
  return true;
}

// Pool of contact names. cuentas indexes it modulo 20, so it must keep at least 20 entries.
const char* kNombres[] = {"Carlos Benítez", "Laura Sosa",    "Miguel Ángel Ríos", "Patricia Godoy",  "Roberto Luna",
                          "Silvia Castro",  "Daniel Acosta", "Verónica Medina",   "Jorge Peralta",   "Claudia Ortiz",
                          "Hugo Ferreyra",  "Andrea Molina", "Raúl Domínguez",    "Graciela Suárez", "Walter Aguirre",
                          "Mónica Herrera", "Oscar Cabrera", "Liliana Juárez",    "Néstor Rojas",    "Adriana Pereyra"};

// Builds a mail address from a name. NFD splits each accented letter into a base letter and a
// combining mark, and the regex drops the marks, punctuation and digits. The remaining spaces
// become dots, so 'Acosta, Lucía' gives 'acosta.lucia@' plus the domain.
QString correo(const QString& nombre, const QString& dominio) {
  QString local = nombre.toLower().normalized(QString::NormalizationForm_D);
  local.remove(QRegularExpression(QStringLiteral("[^a-z ]")));
  return local.simplified().replace(QLatin1Char(' '), QLatin1Char('.')) + QLatin1Char('@') + dominio;
}

// Companies: the first two words of the name that are not articles or company forms, without accents
// ("Farmacia La Amistad S.H." gives "farmaciaamistad.com.ar"); persons use a public mail service.
QString dominio(const QString& razon) {
  // A comma marks a person, because person accounts are named 'Surname, Name'. Example for a
  // company: 'Gómez Hnos. S.A.' becomes 'gomez hnos sa'. 'sa' is dropped as a company form and
  // 'hnos' is kept, giving 'gomezhnos.com.ar'.
  if (razon.contains(QLatin1Char(','))) return QStringLiteral("gmail.com");
  QString d = razon.toLower().normalized(QString::NormalizationForm_D);
  d.remove(QRegularExpression(QStringLiteral("[^a-z ]")));
  static const QStringList vacias{QStringLiteral("el"),  QStringLiteral("la"),  QStringLiteral("los"), QStringLiteral("las"),
                                  QStringLiteral("del"), QStringLiteral("de"),  QStringLiteral("don"), QStringLiteral("san"),
                                  QStringLiteral("sa"),  QStringLiteral("srl"), QStringLiteral("sas"), QStringLiteral("sh")};
  QStringList palabras;
  for (const QString& p : d.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (!vacias.contains(p)) palabras << p;
  // mid keeps whatever is there when fewer than two words survive, so a name with no kept words
  // gives just '.com.ar'.
  return palabras.mid(0, 2).join(QString()) + QStringLiteral(".com.ar");
}

// One text of the first row of a query with one bound text.
QString texto(DemoDb& db, const char* sentencia, const QString& valor) {
  sqlite3_stmt* st = nullptr;
  QString r;
  if (sqlite3_prepare_v2(db.handle(), sentencia, -1, &st, nullptr) == SQLITE_OK) {
    const QByteArray v = valor.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so v can go out of scope before the step.
    sqlite3_bind_text(st, 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  // Runs on every path. sqlite3_finalize accepts the null statement left by a failed prepare. With
  // no row, or after a failed prepare, r stays an empty QString.
  sqlite3_finalize(st);
  return r;
}

// Account name from MA_CUENTAS; empty when the code has no account.
QString razonSocial(DemoDb& db, const QString& codigo) { return texto(db, "SELECT Descripcion FROM MA_CUENTAS WHERE Codigo = ?", codigo); }

// Name of the contact with the lowest IdContacto for the account, or empty if it has none.
QString primerContacto(DemoDb& db, const QString& codigo) {
  return texto(db, "SELECT Nombre_y_Apellido FROM MA_CONTACTOS WHERE CuentaRel = ? ORDER BY IdContacto LIMIT 1", codigo);
}

// Registers every account coded C% as a customer and every P% account as a supplier through INSERT
// ... SELECT, then adds contacts and mail. The seller comes from the code's number: C00007 gives 7
// % 5 = 2, then '000' || 3 = '0003', always one of the five sellers loaded earlier. Customers
// whose number is a multiple of 23 and suppliers whose number is a multiple of 17 are marked
// Dada_De_Baja.
bool cuentas(DemoDb& db, QRandomGenerator& r) {
  return db.ejecuta(QStringLiteral("INSERT INTO MA_CLIENTES (Codigo, Contacto, IdVendedor, Dada_De_Baja) "
                                   "SELECT Codigo, NULL, '000' || (1 + (CAST(substr(Codigo, 2) AS INTEGER) % 5)), "
                                   "CASE WHEN CAST(substr(Codigo, 2) AS INTEGER) % 23 = 0 THEN 1 ELSE 0 END "
                                   "FROM MA_CUENTAS WHERE Codigo LIKE 'C%'")) &&
         db.ejecuta(QStringLiteral("INSERT INTO MA_PROVEEDORES (Codigo, Contacto, Dada_De_Baja) "
                                   "SELECT Codigo, NULL, CASE WHEN CAST(substr(Codigo, 2) AS INTEGER) % 17 = 0 THEN 1 ELSE 0 END "
                                   "FROM MA_CUENTAS WHERE Codigo LIKE 'P%'")) &&
         [&] {
           // Contacts and mail addresses for the first customers and every supplier.
           QStringList codigos;
           // Codes follow CargaCuentasDemo's pattern, a letter and five zero-padded digits. The
           // contact INSERT ... SELECT adds nothing for a code with no account row.
           for (int i = 1; i <= 80; ++i) codigos << QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'));
           for (int i = 1; i <= 60; ++i) codigos << QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
           // IdCargo values that match the five positions loaded into TA_CARGOS.
           const char* cargos[] = {"0001", "0002", "0003", "0004", "0005"};
           for (const QString& c : codigos) {
             const int n = 1 + static_cast<int>(r.bounded(2u));
             // With elegido 15, the first contact takes name 15 and the second takes (15 + 7) % 20
             // = 2.
             const quint32 elegido = r.bounded(20u);
             for (int k = 0; k < n; ++k) {
               const QString nombre = u(kNombres[(elegido + 7u * static_cast<quint32>(k)) % 20u]);  // two different people
               // bounded(low, high) excludes high, so the middle block runs 500–698 and the last
               // 1000–9998.
               const QString tel = QStringLiteral("(0341) 15-%1-%2").arg(r.bounded(500, 699)).arg(r.bounded(1000, 9999));
               // Address and locality are copied from the account's own row.
               if (!db.ejecuta(
                       QStringLiteral(
                           "INSERT INTO MA_CONTACTOS (CuentaRel, Nombre_y_Apellido, IdCargo, Domicilio, Localidad, Telefono, eMail) "
                           "SELECT ?, ?, ?, Domicilio, Localidad, ?, NULL FROM MA_CUENTAS WHERE Codigo = ?"),
                       {c, nombre, u(cargos[r.bounded(5u)]), tel, c}))
                 return false;
               // Both UPDATEs run for each account. Only the table that holds the code matches a
               // row, so the first contact becomes Contacto of that customer or supplier.
               if (k == 0 && !db.ejecuta(QStringLiteral("UPDATE MA_CLIENTES SET Contacto = ? WHERE Codigo = ?"), {nombre, c})) return false;
               if (k == 0 && !db.ejecuta(QStringLiteral("UPDATE MA_PROVEEDORES SET Contacto = ? WHERE Codigo = ?"), {nombre, c}))
                 return false;
             }
             // A company: its office address and its first contact's, at its domain. A person: one address.
             const QString razon = razonSocial(db, c);
             const QString dom = dominio(razon);
             const QString primero = primerContacto(db, c);
             const bool persona = razon.contains(QLatin1Char(','));
             // A person gets one address built from its own name. A company gets an administration
             // address plus one for its first contact, and that address is also written back to
             // the contact's row.
             if (persona ? !db.ejecuta(QStringLiteral("INSERT INTO MA_EMAIL (Cuenta, Nombre, eMail) VALUES (?, ?, ?)"),
                                       {c, razon, correo(razon, dom)})
                         : (!db.ejecuta(QStringLiteral("INSERT INTO MA_EMAIL (Cuenta, Nombre, eMail) VALUES (?, ?, ?)"),
                                        {c, QStringLiteral("Administración"), QStringLiteral("administracion@") + dom}) ||
                            !db.ejecuta(QStringLiteral("INSERT INTO MA_EMAIL (Cuenta, Nombre, eMail) VALUES (?, ?, ?)"),
                                        {c, primero, correo(primero, dom)}) ||
                            !db.ejecuta(QStringLiteral("UPDATE MA_CONTACTOS SET eMail = ? WHERE CuentaRel = ? AND "
                                                       "Nombre_y_Apellido = ?"),
                                        {correo(primero, dom), c, primero})))
               return false;
           }
           return true;
         }();
}

}  // namespace

bool CargaConsultasDemo(DemoDb& db) {
  // Fixed seed: each run draws the same sequence. cuentas continues it after the articles, so any
  // change in the article loop also changes contacts and phones.
  QRandomGenerator r(20261213);
  // Seller codes 0001–0005 are the values cuentas assigns with '000' || (1 + n % 5).
  if (!filas(db, "INSERT INTO TA_VENDEDORES (IdVendedor, Nombre, Comision, Telefono) VALUES (?, ?, ?, ?)",
             {{"0001", u("Marcelo Giménez"), 3.0, "(0341) 155-123456"},
              {"0002", u("Florencia Bruno"), 3.5, "(0341) 156-234567"},
              {"0003", u("Sebastián Colombo"), 2.5, "(0341) 153-345678"},
              {"0004", u("Natalia Moretti"), 3.0, "(0341) 152-456789"},
              {"0005", u("Gustavo Lombardi"), 4.0, "(0351) 155-567890"}}))
    return false;
  if (!filas(db, "INSERT INTO TA_TECNICOS (IdTecnico, Nombre, Especialidad, Telefono) VALUES (?, ?, ?, ?)",
             {{"0001", u("Ricardo Ferrari"), u("Refrigeración"), "(0341) 155-111222"},
              {"0002", u("Matías Galli"), u("Electricidad"), "(0341) 156-222333"},
              {"0003", u("Javier Costa"), u("Mecánica general"), "(0341) 153-333444"},
              {"0004", u("Hernán Marino"), u("Hidráulica"), "(0341) 152-444555"}}))
    return false;
  if (!filas(db, "INSERT INTO TA_CARGOS (IdCargo, Descripcion) VALUES (?, ?)",
             {{"0001", u("Gerente")},
              {"0002", u("Compras")},
              {"0003", u("Administración")},
              {"0004", u("Tesorería")},
              {"0005", u("Encargado de depósito")}}))
    return false;
  if (!filas(db, "INSERT INTO MA_TAREAS (IdTarea, Descripcion, Horas) VALUES (?, ?, ?)",
             {{"T001", u("Instalación de equipo"), 4.0},
              {"T002", u("Service preventivo"), 2.0},
              {"T003", u("Reparación en taller"), 3.0},
              {"T004", u("Visita de diagnóstico"), 1.0},
              {"T005", u("Puesta en marcha"), 2.5},
              {"T006", u("Capacitación al cliente"), 1.5}}))
    return false;
  // UnidadNegocio is right-aligned to four characters. 0009 is restricted and never receives stock
  // below.
  if (!filas(db, "INSERT INTO TA_DEPOSITOS (IdDeposito, Descripcion, UnidadNegocio, Restringido) VALUES (?, ?, ?, ?)",
             {{"0001", u("Depósito Central"), "   1", 0},
              {"0002", u("Salón de Ventas"), "   1", 0},
              {"0003", u("Sucursal Funes"), "   2", 0},
              {"0009", u("Mercadería en Tránsito"), "   1", 1}}))
    return false;
  if (!filas(db, "INSERT INTO TA_CCOSTO (Codigo, Descripcion) VALUES (?, ?)",
             {{"100", u("Administración")},
              {"200", u("Comercialización")},
              {"300", u("Servicio técnico")},
              {"400", u("Logística")},
              {"500", u("Producción")}}))
    return false;
  if (!filas(db, "INSERT INTO MA_MANTENIMIENTOS (Codigo, Descripcion, FrecuenciaDias) VALUES (?, ?, ?)",
             {{"M01", u("Cambio de aceite y filtros"), 180},
              {"M02", u("Limpieza de condensador"), 90},
              {"M03", u("Control de carga de gas"), 365},
              {"M04", u("Revisión de tablero eléctrico"), 365},
              {"M05", u("Calibración de balanza"), 180}}))
    return false;

  // Family codes nest in two-digit steps: 010101 sits under 0101, which sits under 01. Only 09 is
  // restricted.
  struct Familia {
    const char* id;
    const char* descripcion;
    int restringida;
  };
  const Familia familias[] = {
      {"01", "Ferretería", 0},           {"0101", "Herramientas manuales", 0},
      {"010101", "Destornilladores", 0}, {"010102", "Llaves", 0},
      {"010103", "Martillos", 0},        {"0102", "Tornillería", 0},
      {"010201", "Tornillos", 0},        {"010202", "Bulones y tuercas", 0},
      {"02", "Electricidad", 0},         {"0201", "Cables", 0},
      {"020101", "Cable unipolar", 0},   {"020102", "Cable taller", 0},
      {"0202", "Iluminación", 0},        {"020201", "Lámparas LED", 0},
      {"03", "Pinturería", 0},           {"0301", "Látex", 0},
      {"0302", "Esmaltes", 0},           {"09", "Uso interno", 1},
  };
  for (const Familia& f : familias)
    if (!db.ejecuta(QStringLiteral("INSERT INTO TA_FAMILIAS (IdFamilia, Descripcion, Restringida) VALUES (?, ?, ?)"),
                    {u(f.id), u(f.descripcion), f.restringida}))
      return false;

  // Articles in the third-level families, a few suspended; stock in the three open warehouses.
  struct Articulo {
    const char* descripcion;
    const char* unidad;
    const char* familia;
  };
  const Articulo articulos[] = {
      {"Destornillador plano", "UN", "010101"},
      {"Destornillador Phillips", "UN", "010101"},
      {"Juego de llaves combinadas", "JGO", "010102"},
      {"Llave francesa", "UN", "010102"},
      {"Martillo carpintero", "UN", "010103"},
      {"Tornillo autoperforante", "CJA", "010201"},
      {"Bulón cabeza hexagonal", "CJA", "010202"},
      {"Cable unipolar", "M", "020101"},
      {"Cable taller 2x1,5", "M", "020102"},
      {"Lámpara LED", "UN", "020201"},
      {"Látex interior", "LT", "0301"},
      {"Esmalte sintético", "LT", "0302"},
  };
  const char* medidas[] = {"chico", "mediano", "grande", "reforzado", "profesional", "económico"};
  int n = 0;
  // Twelve articles times six sizes give 72 articles, A00001 to A00072, with n counting across
  // both loops. n % 19 == 0 suspends articles 19, 38 and 57. PUNTOPEDIDO is 25 × (n % 4), so it
  // takes the values 0, 25, 50 or 75.
  for (const auto& a : articulos) {
    for (const char* m : medidas) {
      ++n;
      const QString id = QStringLiteral("A%1").arg(n, 5, 10, QLatin1Char('0'));
      // bounded(20000) is an integer from 0 to 19999, so base runs from 500 to 10499.5 in half
      // steps.
      const double base = 500.0 + r.bounded(20000) / 2.0;
      // A reorder point on three articles in four, so the lookup's stock colours show every level.
      QVariantList v{id, u(a.descripcion) + QLatin1Char(' ') + u(m), u(a.familia), u(a.unidad), n % 19 == 0 ? 1 : 0, 25 * (n % 4)};
      // Eight lists: retail, wholesale and six customer lists, each a fixed mark-up over the base.
      const double recargos[] = {1.0, 0.85, 0.9, 0.95, 1.05, 1.1, 0.8, 1.2};
      // Each price is rounded to cents: base 1200 with factor 0.85 gives qRound(102000) / 100 =
      // 1020.
      for (double k : recargos) v << qRound(base * k * 100.0) / 100.0;
      if (!db.ejecuta(QStringLiteral("INSERT INTO MA_ARTICULOS (IdArticulo, Descripcion, IdFamilia, IdUnidad, Suspendido, PUNTOPEDIDO, "
                                     "Precio1, Precio2, Precio3, Precio4, Precio5, Precio6, Precio7, Precio8) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      v))
        return false;
      // Each open warehouse gets a stock row with chance 3 in 4 and a quantity from 0 to 249. A
      // warehouse with no row simply has no stock.
      for (const char* dep : {"0001", "0002", "0003"})
        if (r.bounded(4u) != 0 && !db.ejecuta(QStringLiteral("INSERT INTO MV_STOCK (IdArticulo, IdDeposito, Cantidad) VALUES (?, ?, ?)"),
                                              {id, u(dep), static_cast<int>(r.bounded(0, 250))}))
          return false;
    }
  }
  // Accounts come last and reuse r, so their draws follow the article draws.
  return cuentas(db, r);
}
