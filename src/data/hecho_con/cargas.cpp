#include "data/hecho_con/cargas.h"

#include <QHash>
#include <QSqlField>
#include <QSqlRecord>

#include "data/bd.h"
#include "data/hecho_con/comparar.h"

namespace calvidro {

namespace {

using hecho_con::Regla;

// The methods an input belongs to (DatosProyecto.tipo_calculo_cargas 1, 2, 3).
enum Metodos : int { tabulado = 1, ampliado = 2, manual = 4, todos = 7 };

// One input of the loads: its key in the stamp, its name in messages (a field the user
// sees), its value over the room l, its extended record g and its project p (%1: the
// city), the methods that read it, how it is compared, and when only some rooms read it.
// `usado`: for an input earlier builds did not stamp, the value their computation used as
// the working table t recorded it (empty where it did not record it).
struct Entrada {
    const char* clave;
    const char* nombre;
    QString valor;
    int metodos;
    bool del_proyecto;
    Regla regla;
    QString cuando = {};
    QString usado = {};
};

const char* const kRegistro = "ampliado";

// The extended record's columns in the order its stamp holds them.
QStringList columnas_ampliado(const QString& cadena) {
    QStringList r;
    if (!bd::existe_tabla(cadena, QStringLiteral("Cargas_Local"))) return r;
    const QSqlRecord g = bd::conexion(cadena).record(QStringLiteral("Cargas_Local"));
    for (int i = 0; i < g.count(); ++i)
        if (g.fieldName(i) != QLatin1String("id_local")) r << g.fieldName(i);
    return r;
}

// What the extended computation does not read of its record: the labels of the walls, the
// wall areas it computes again from length and height, the temperatures beyond the walls it
// writes, and the covering, which the design reads.
bool registro_no_leido(const QString& columna) {
    static const QStringList prefijos = {QStringLiteral("tipo_muro"), QStringLiteral("sup_muro"),
                                         QStringLiteral("tlocalcont_muro"),
                                         QStringLiteral("orientacion_m")};
    if (columna == QLatin1String("pavimento") || columna == QLatin1String("r_pavimento"))
        return true;
    for (const QString& p : prefijos)
        if (columna.startsWith(p) && columna.size() == p.size() + 1) return true;
    return false;
}

// Modes and flags the computation reads as 0 when empty.
bool registro_codigo(const QString& columna) {
    static const QStringList codigos = {QStringLiteral("localsuperior"),
                                        QStringLiteral("claraboya"),
                                        QStringLiteral("localinferior")};
    return codigos.contains(columna) ||
           ((columna.startsWith(QLatin1String("muro")) ||
             columna.startsWith(QLatin1String("ventana_muro"))) &&
            columna.back().isDigit());
}

// The record's values as its stamp holds them: quote() forms joined by commas.
QStringList valores_citados(const QString& texto) {
    QStringList r;
    QString actual;
    bool en_texto = false;
    for (const QChar c : texto) {
        if (c == QLatin1Char('\'')) en_texto = !en_texto;
        if (c == QLatin1Char(',') && !en_texto) {
            r << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    r << actual;
    return r;
}

// Whether the extended record differs in what the computation reads of it. A record
// stamped with other columns than the table has now is compared whole.
bool registro_distinto(const QString& a, const QString& b, const QStringList& columnas) {
    if (a == b) return false;
    const QStringList x = valores_citados(a), y = valores_citados(b);
    if (x.size() != columnas.size() || y.size() != columnas.size())
        return hecho_con::distintos_citados(a, b, Regla::texto);
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        if (registro_no_leido(columnas[i])) continue;
        if (hecho_con::distintos_citados(
                x[i], y[i], registro_codigo(columnas[i]) ? Regla::vacio_cero : Regla::numero))
            return true;
    }
    return false;
}

// The extended record as the computation stores it, all in one text.
QString valores_ampliado(const QString& cadena) {
    QStringList columnas;
    for (const QString& c : columnas_ampliado(cadena))
        columnas << QStringLiteral("quote(g.\"%1\")").arg(c);
    if (columnas.isEmpty()) return QStringLiteral("NULL");
    return QStringLiteral("(CASE WHEN g.id_local IS NULL THEN NULL ELSE %1 END)")
        .arg(columnas.join(QStringLiteral(" || ',' || ")));
}

// The board the extended loads read: none stored is "Sin placa aislante".
const QString kPlaca =
    QStringLiteral("COALESCE(NULLIF(p.tipo_placa, ''), 'Sin placa aislante')");

std::vector<Entrada> entradas(const QString& cadena) {
    const QString clima =
        QStringLiteral("(SELECT k.%1 FROM DatosClimatologicos k WHERE k.ciudad = %2)");
    const QString k_de = QStringLiteral("(SELECT kc.k FROM %1 kc WHERE kc.%2 = g.%3)");
    // Walls between heated and unheated rooms, or an unheated space above or below.
    const QString contiguos = QStringLiteral(
        "(2 IN (g.muro1, g.muro2, g.muro3, g.muro4) OR g.localsuperior = 1 "
        "OR g.localinferior = 1)");
    // Where the working table holds the row of the computation the stamp records (see
    // usados()), what it used.
    const QString tlocalcont_usado = QStringLiteral(
        "(CASE WHEN g.muro1 = 2 THEN t.tlocalcont_muro1 WHEN g.muro2 = 2 THEN t.tlocalcont_muro2 "
        "WHEN g.muro3 = 2 THEN t.tlocalcont_muro3 WHEN g.muro4 = 2 THEN t.tlocalcont_muro4 END)");
    // The working table keeps the floor's U-value with the board: the floor type's own is
    // taken back out of it.
    const QString k_suelo_usado = QStringLiteral(
        "(CASE WHEN t.k_suelo = 0 THEN 0.0 WHEN t.k_suelo IS NOT NULL AND t.r_placa IS NOT NULL "
        "THEN 1.0 / (1.0 / t.k_suelo - t.r_placa) END)");
    // The room's floor, type and covering are read by the design, not by any load method
    // (the extended one reads the type's temperature and its record's air changes); the
    // tabulated method reads the gross area only.
    std::vector<Entrada> r = {
        {"superficie", "superficie", QStringLiteral("l.superficie"), todos, false,
         Regla::vacio_cero},
        {"sup_muebles", "superficie amueblada", QStringLiteral("l.sup_muebles"), ampliado | manual,
         false, Regla::vacio_cero},
        {"temp_interior", "temperatura", QStringLiteral("l.temp_interior"), ampliado, false,
         Regla::numero},
        {"altura", "altura", QStringLiteral("l.altura"), ampliado, false, Regla::vacio_cero},
        {"volumen", "volumen", QStringLiteral("l.volumen"), ampliado, false, Regla::numero},
        {"w_manual", "carga térmica", QStringLiteral("l.w_manual"), manual, false, Regla::numero},
        {kRegistro, "muros, ventanas, techo o suelo del cálculo ampliado",
         valores_ampliado(cadena), ampliado, false, Regla::texto},
    };
    for (int n = 1; n <= 4; ++n) {
        static const char* const claves[] = {"k_ventana1", "k_ventana2", "k_ventana3",
                                             "k_ventana4"};
        r.push_back({claves[n - 1], "K del tipo de ventana",
                     k_de.arg(QStringLiteral("k_Ventanas"), QStringLiteral("tipo_ventana"),
                              QStringLiteral("tipo_vmuro%1").arg(n)),
                     ampliado, false, Regla::numero,
                     QStringLiteral("COALESCE(g.ventana_muro%1, 0) <> 0").arg(n),
                     QStringLiteral("t.k_vmuro%1").arg(n)});
    }
    const std::vector<Entrada> resto = {
        {"k_techo", "K del tipo de techo",
         k_de.arg(QStringLiteral("k_Techos"), QStringLiteral("tipo_techo"),
                  QStringLiteral("tipo_techo")),
         ampliado, false, Regla::numero, {}, QStringLiteral("t.k_techo")},
        {"k_suelo", "K del tipo de suelo",
         k_de.arg(QStringLiteral("k_Suelos"), QStringLiteral("tipo_suelo"),
                  QStringLiteral("tipo_suelo")),
         ampliado, false, Regla::numero, {}, k_suelo_usado},
        {"metodo", "método de cálculo de cargas", QStringLiteral("p.tipo_calculo_cargas"), todos,
         true, Regla::numero},
        {"ciudad", "ciudad del proyecto", QStringLiteral("%1"), todos, true, Regla::texto},
        {"temp_invierno", "temperatura de invierno de la ciudad",
         clima.arg(QStringLiteral("temp_invierno"), QStringLiteral("%1")), ampliado, true,
         Regla::numero},
        {"w_ciudad", "carga base de la ciudad",
         clima.arg(QStringLiteral("w"), QStringLiteral("%1")), tabulado, true, Regla::numero},
        {"aislada", "edificación aislada", QStringLiteral("p.aislada"), tabulado, true,
         Regla::numero},
        {"acristalada", "superficie acristalada", QStringLiteral("p.acristalada"), tabulado, true,
         Regla::numero},
        {"orientacion", "orientación", QStringLiteral("p.orientacion"), tabulado, true,
         Regla::numero},
        {"placa", "placa aislante", kPlaca, ampliado, true, Regla::texto, {},
         QStringLiteral("COALESCE(NULLIF(t.tipo_placa, ''), 'Sin placa aislante')")},
        {"r_placa", "resistencia de la placa aislante",
         QStringLiteral("(SELECT x.r FROM Placas x WHERE x.tipo_placa = %1)").arg(kPlaca), ampliado,
         true, Regla::numero, {}, QStringLiteral("t.r_placa")},
        {"tlocalcont_pd", "temperatura de los locales contiguos no calefactados",
         QStringLiteral("(SELECT d.tlocalcont_pd FROM Datospordefecto d WHERE d.id = 1)"),
         ampliado, true, Regla::numero, contiguos, tlocalcont_usado},
    };
    r.insert(r.end(), resto.begin(), resto.end());
    return r;
}

// The methods' numbers in a mask, for SQL.
QString numeros_de(int metodos) {
    QStringList n;
    for (int m = 1; m <= 3; ++m)
        if (metodos & (1 << (m - 1))) n << QString::number(m);
    return n.join(QStringLiteral(", "));
}

// The stamp of room l in project p as they stand, the city given by `ciudad` (SQL). An
// input its method or its room does not read is "-".
QString huella(const std::vector<Entrada>& es, const QString& ciudad) {
    QStringList partes;
    for (const Entrada& e : es) {
        QStringList condiciones;
        if (e.metodos != todos)
            condiciones << QStringLiteral("p.tipo_calculo_cargas IN (%1)").arg(numeros_de(e.metodos));
        if (!e.cuando.isEmpty()) condiciones << e.cuando;
        const QString v =
            condiciones.isEmpty()
                ? QStringLiteral("quote(%1)").arg(e.valor)
                : QStringLiteral("(CASE WHEN %1 THEN quote(%2) ELSE '-' END)")
                      .arg(condiciones.join(QStringLiteral(" AND ")), e.valor);
        partes << QStringLiteral("'%1=' || %2").arg(QLatin1String(e.clave), v);
    }
    return QStringLiteral("(") + partes.join(QStringLiteral(" || char(31) || ")).arg(ciudad) +
           QStringLiteral(")");
}

QHash<QString, QString> partes(const QString& huella) {
    QHash<QString, QString> r;
    for (const QString& p : huella.split(QChar(31))) {
        const qsizetype i = p.indexOf(QLatin1Char('='));
        if (i > 0) r.insert(p.left(i), p.mid(i + 1));
    }
    return r;
}

// For a stamp that lacks an input earlier builds did not stamp: what that computation used,
// as this user's working table recorded it, in the stamp's form (an input it did not
// record is left out). Only the row of the computation the stamp records is read: the room's
// row of its project, with the load last stored for the room. NULL for a stamp that lacks
// none, or without a working table.
QString usados(const QString& cadena, const std::vector<Entrada>& es) {
    if (!bd::existe_tabla(cadena, QStringLiteral("Temporal"))) return QStringLiteral("NULL");
    QStringList partes, faltan;
    for (const Entrada& e : es) {
        if (e.usado.isEmpty()) continue;
        const QString cuando = e.cuando.isEmpty() ? QStringLiteral("1") : e.cuando;
        partes << QStringLiteral("(CASE WHEN %1 AND (%2) IS NOT NULL THEN '%3=' || quote(%2) "
                                 "ELSE '' END)")
                      .arg(cuando, e.usado, QLatin1String(e.clave));
        faltan << QStringLiteral("instr(s.de, char(31) || '%1=') = 0").arg(QLatin1String(e.clave));
    }
    if (partes.isEmpty()) return QStringLiteral("NULL");
    return QStringLiteral(
               "(CASE WHEN %1 THEN (SELECT %2 FROM Temporal t WHERE t.id_local = l.id_local "
               "AND t.num_proyecto IS l.num_proyecto AND l.w_carga IS NOT NULL "
               "AND ABS(COALESCE(t.w_total, 0) - l.w_carga) <= 0.5 LIMIT 1) END)")
        .arg(faltan.join(QStringLiteral(" OR ")), partes.join(QStringLiteral(" || char(31) || ")));
}

// The extended record's stamp as the text it quotes; "NULL" for a room without one.
QString registro_de(const QString& citado) {
    if (citado.size() >= 2 && citado.startsWith(QLatin1Char('\'')) &&
        citado.endsWith(QLatin1Char('\'')))
        return citado.mid(1, citado.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return citado;
}

std::vector<CargasDesfasadas> comparar(const QString& cadena, const QString& donde,
                                       const QVariant& valor) {
    const std::vector<Entrada> es = entradas(cadena);
    const QStringList columnas = columnas_ampliado(cadena);
    std::vector<CargasDesfasadas> r;
    for (const QSqlRecord& f :
         bd::filas(cadena,
                   QStringLiteral(
                       "SELECT l.id_local, l.planta, l.local, l.denominacion, s.de, %1, "
                       "p.tipo_calculo_cargas, %3 "
                       "FROM Locales l JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto "
                       "LEFT JOIN Cargas_Local g ON g.id_local = l.id_local "
                       "LEFT JOIN Cargas_Calculadas s ON s.id_local = l.id_local "
                       "WHERE %2 AND l.id_local > 0 AND EXISTS (SELECT 1 FROM Locales o "
                       "JOIN Cargas_Calculadas so ON so.id_local = o.id_local "
                       "WHERE o.num_proyecto = l.num_proyecto) "
                       "ORDER BY l.planta, l.local, l.id_local")
                       .arg(huella(es, QStringLiteral("p.situacion")), donde, usados(cadena, es)),
                   {valor})) {
        CargasDesfasadas c;
        c.local.id_local = f.value(0).toLongLong();
        c.local.planta = f.value(1).toInt();
        c.local.local = f.value(2).toInt();
        c.local.denominacion = f.value(3).toString();
        c.manual = f.value(6).toInt() == 3;
        if (f.value(4).isNull()) {
            r.push_back(c);  // the project's loads were computed without this room
            continue;
        }
        const QString guardada = f.value(4).toString();
        if (guardada == f.value(5).toString()) continue;
        // An input an earlier build did not stamp is compared with what its computation
        // used where this user's working table recorded it, and not at all otherwise.
        const QHash<QString, QString> antes = partes(guardada);
        const QHash<QString, QString> ahora = partes(f.value(5).toString());
        const QHash<QString, QString> usado = partes(f.value(7).toString());
        for (const Entrada& e : es) {
            const QString clave = QString::fromLatin1(e.clave);
            const QString* a = nullptr;
            if (const auto i = antes.constFind(clave); i != antes.cend())
                a = &*i;
            else if (const auto j = usado.constFind(clave); j != usado.cend())
                a = &*j;
            const QString b = ahora.value(clave);
            // An input of one method only is named when the method stays: a change of
            // method is named as such.
            if (!a || *a == QLatin1String("-") || b == QLatin1String("-")) continue;
            if (clave == QLatin1String(kRegistro)
                    ? !registro_distinto(registro_de(*a), registro_de(b), columnas)
                    : !hecho_con::distintos_citados(*a, b, e.regla))
                continue;
            QStringList& nombres = e.del_proyecto ? c.del_proyecto : c.del_local;
            if (!nombres.contains(QString::fromUtf8(e.nombre))) nombres << QString::fromUtf8(e.nombre);
        }
        if (!c.del_local.isEmpty() || !c.del_proyecto.isEmpty()) r.push_back(c);
    }
    return r;
}

}  // namespace

void sellar_cargas(const QString& cadena, const QString& num_proyecto, const QString& ciudad) {
    bd::ejecutar(cadena,
                 QStringLiteral("INSERT OR REPLACE INTO Cargas_Calculadas (id_local, de) "
                                "SELECT l.id_local, %1 FROM Locales l "
                                "JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto "
                                "LEFT JOIN Cargas_Local g ON g.id_local = l.id_local, "
                                "(SELECT ? AS ciudad) c WHERE l.num_proyecto = ? "
                                "AND l.id_local > 0")
                     .arg(huella(entradas(cadena), QStringLiteral("c.ciudad"))),
                 {ciudad, num_proyecto});
}

std::vector<CargasDesfasadas> cargas_desfasadas(const QString& cadena,
                                                const QString& num_proyecto) {
    return comparar(cadena, QStringLiteral("l.num_proyecto = ?"), num_proyecto);
}

bool hay_cargas_desfasadas(const QString& cadena, const QString& num_proyecto) {
    return !cargas_desfasadas(cadena, num_proyecto).empty();
}

bool cargas_local_desfasadas(const QString& cadena, long long id_local) {
    return !comparar(cadena, QStringLiteral("l.id_local = ?"), id_local).empty();
}

QString mensaje_cargas_desfasadas(const std::vector<CargasDesfasadas>& locales,
                                  const QString& para) {
    if (locales.empty()) return {};
    QStringList del_proyecto, cambios;
    bool manual = true;
    for (const CargasDesfasadas& c : locales) {
        manual = manual && c.manual;
        for (const QString& n : c.del_proyecto)
            if (!del_proyecto.contains(n)) del_proyecto << n;
        const QString nombre = nombrar_locales({c.local});
        if (!c.del_local.isEmpty())
            cambios << QStringLiteral("%1: %2").arg(nombre, c.del_local.join(QStringLiteral(", ")));
        else if (c.del_proyecto.isEmpty())
            cambios << QStringLiteral("%1: sin cargas calculadas").arg(nombre);
    }
    if (!del_proyecto.isEmpty())
        cambios.prepend(
            QStringLiteral("del proyecto: %1").arg(del_proyecto.join(QStringLiteral(", "))));
    return QStringLiteral("Las cargas térmicas no corresponden a los datos actuales (%1).\n%2 "
                          "antes de %3.")
        .arg(cambios.join(QStringLiteral("; ")), paso_que_rehace_cargas(manual), para);
}

QString paso_que_rehace_cargas(bool manual) {
    // Typed loads are handed on again by the step's "Siguiente"; nothing is computed.
    return manual ? QStringLiteral("Vuelva a las cargas térmicas del proyecto (modo manual), "
                                   "revíselas y pulse «Siguiente»")
                  : QStringLiteral("Vuelva al cálculo de cargas del proyecto y calcúlelas de nuevo");
}

}  // namespace calvidro
