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
struct Entrada {
    const char* clave;
    const char* nombre;
    QString valor;
    int metodos;
    bool del_proyecto;
    Regla regla;
    QString cuando = {};
};

// The extended record as the computation stores it, all in one text.
QString valores_ampliado(const QString& cadena) {
    if (!bd::existe_tabla(cadena, QStringLiteral("Cargas_Local"))) return QStringLiteral("NULL");
    const QSqlRecord r = bd::conexion(cadena).record(QStringLiteral("Cargas_Local"));
    QStringList columnas;
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i) != QLatin1String("id_local"))
            columnas << QStringLiteral("quote(g.\"%1\")").arg(r.fieldName(i));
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
    std::vector<Entrada> r = {
        {"planta", "planta", QStringLiteral("l.planta"), todos, false, Regla::vacio_cero},
        {"tipo_local", "tipo", QStringLiteral("l.tipo_local"), todos, false, Regla::texto},
        {"superficie", "superficie", QStringLiteral("l.superficie"), todos, false,
         Regla::vacio_cero},
        {"sup_muebles", "superficie amueblada", QStringLiteral("l.sup_muebles"), todos, false,
         Regla::vacio_cero},
        {"pavimento", "pavimento", QStringLiteral("l.pavimento"), tabulado | manual, false,
         Regla::texto},
        {"temp_interior", "temperatura", QStringLiteral("l.temp_interior"), ampliado, false,
         Regla::numero},
        {"altura", "altura", QStringLiteral("l.altura"), ampliado, false, Regla::vacio_cero},
        {"volumen", "volumen", QStringLiteral("l.volumen"), ampliado, false, Regla::numero},
        {"w_manual", "carga térmica", QStringLiteral("l.w_manual"), manual, false, Regla::numero},
        {"ampliado", "muros, ventanas, techo o suelo del cálculo ampliado",
         valores_ampliado(cadena), ampliado, false, Regla::texto},
    };
    for (int n = 1; n <= 4; ++n) {
        static const char* const claves[] = {"k_ventana1", "k_ventana2", "k_ventana3",
                                             "k_ventana4"};
        r.push_back({claves[n - 1], "K del tipo de ventana",
                     k_de.arg(QStringLiteral("k_Ventanas"), QStringLiteral("tipo_ventana"),
                              QStringLiteral("tipo_vmuro%1").arg(n)),
                     ampliado, false, Regla::numero,
                     QStringLiteral("COALESCE(g.ventana_muro%1, 0) <> 0").arg(n)});
    }
    const std::vector<Entrada> resto = {
        {"k_techo", "K del tipo de techo",
         k_de.arg(QStringLiteral("k_Techos"), QStringLiteral("tipo_techo"),
                  QStringLiteral("tipo_techo")),
         ampliado, false, Regla::numero},
        {"k_suelo", "K del tipo de suelo",
         k_de.arg(QStringLiteral("k_Suelos"), QStringLiteral("tipo_suelo"),
                  QStringLiteral("tipo_suelo")),
         ampliado, false, Regla::numero},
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
        {"placa", "placa aislante", kPlaca, ampliado, true, Regla::texto},
        {"r_placa", "resistencia de la placa aislante",
         QStringLiteral("(SELECT x.r FROM Placas x WHERE x.tipo_placa = %1)").arg(kPlaca), ampliado,
         true, Regla::numero},
        {"tlocalcont_pd", "temperatura de los locales contiguos no calefactados",
         QStringLiteral("(SELECT d.tlocalcont_pd FROM Datospordefecto d WHERE d.id = 1)"),
         ampliado, true, Regla::numero, contiguos},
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

std::vector<CargasDesfasadas> comparar(const QString& cadena, const QString& donde,
                                       const QVariant& valor) {
    const std::vector<Entrada> es = entradas(cadena);
    std::vector<CargasDesfasadas> r;
    for (const QSqlRecord& f :
         bd::filas(cadena,
                   QStringLiteral(
                       "SELECT l.id_local, l.planta, l.local, l.denominacion, s.de, %1, "
                       "p.tipo_calculo_cargas "
                       "FROM Locales l JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto "
                       "LEFT JOIN Cargas_Local g ON g.id_local = l.id_local "
                       "LEFT JOIN Cargas_Calculadas s ON s.id_local = l.id_local "
                       "WHERE %2 AND l.id_local > 0 AND EXISTS (SELECT 1 FROM Locales o "
                       "JOIN Cargas_Calculadas so ON so.id_local = o.id_local "
                       "WHERE o.num_proyecto = l.num_proyecto) "
                       "ORDER BY l.planta, l.local, l.id_local")
                       .arg(huella(es, QStringLiteral("p.situacion")), donde),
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
        // Only what the stamp holds is compared: an input a later build added was not
        // known to the loads of an earlier one.
        const QHash<QString, QString> antes = partes(guardada);
        const QHash<QString, QString> ahora = partes(f.value(5).toString());
        for (const Entrada& e : es) {
            const auto a = antes.constFind(QString::fromLatin1(e.clave));
            const QString b = ahora.value(QString::fromLatin1(e.clave));
            // An input of one method only is named when the method stays: a change of
            // method is named as such.
            if (a == antes.cend() || *a == QLatin1String("-") || b == QLatin1String("-") ||
                !hecho_con::distintos_citados(*a, b, e.regla))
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
