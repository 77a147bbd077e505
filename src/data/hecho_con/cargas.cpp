#include "data/hecho_con/cargas.h"

#include <QHash>
#include <QSqlField>
#include <QSqlRecord>

#include "data/bd.h"

namespace calvidro {

namespace {

// One input of the loads: its key in the stamp, its name in messages, its value over the
// room l and its project p (%1: the city), and the method it belongs to (0: every one).
struct Entrada {
    const char* clave;
    const char* nombre;
    QString valor;
    int metodo;
    bool del_proyecto;
};

QString valores_ampliado(const QString& cadena) {
    if (!bd::existe_tabla(cadena, QStringLiteral("Cargas_Local"))) return QStringLiteral("NULL");
    const QSqlRecord r = bd::conexion(cadena).record(QStringLiteral("Cargas_Local"));
    QStringList columnas;
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i) != QLatin1String("id_local"))
            columnas << QStringLiteral("quote(g.\"%1\")").arg(r.fieldName(i));
    if (columnas.isEmpty()) return QStringLiteral("NULL");
    return QStringLiteral("(SELECT %1 FROM Cargas_Local g WHERE g.id_local = l.id_local)")
        .arg(columnas.join(QStringLiteral(" || ',' || ")));
}

std::vector<Entrada> entradas(const QString& cadena) {
    const QString clima =
        QStringLiteral("(SELECT k.%1 FROM DatosClimatologicos k WHERE k.ciudad = %2)");
    return {
        {"planta", "planta", QStringLiteral("l.planta"), 0, false},
        {"tipo_local", "tipo", QStringLiteral("l.tipo_local"), 0, false},
        {"wc", "baño", QStringLiteral("l.wc"), 0, false},
        {"temp_interior", "temperatura", QStringLiteral("l.temp_interior"), 0, false},
        {"largo", "largo", QStringLiteral("l.largo"), 0, false},
        {"ancho", "ancho", QStringLiteral("l.ancho"), 0, false},
        {"superficie", "superficie", QStringLiteral("l.superficie"), 0, false},
        {"sup_muebles", "superficie amueblada", QStringLiteral("l.sup_muebles"), 0, false},
        {"altura", "altura", QStringLiteral("l.altura"), 0, false},
        {"volumen", "volumen", QStringLiteral("l.volumen"), 0, false},
        {"pavimento", "pavimento", QStringLiteral("l.pavimento"), 0, false},
        {"r_pavimento", "resistencia térmica del pavimento", QStringLiteral("l.r_pavimento"), 0,
         false},
        {"w_manual", "carga térmica", QStringLiteral("l.w_manual"), 3, false},
        {"ampliado", "muros, ventanas, techo o suelo del cálculo ampliado",
         valores_ampliado(cadena), 2, false},
        {"metodo", "método de cálculo de cargas", QStringLiteral("p.tipo_calculo_cargas"), 0, true},
        {"ciudad", "ciudad del proyecto", QStringLiteral("%1"), 0, true},
        {"temp_invierno", "temperatura de invierno de la ciudad",
         clima.arg(QStringLiteral("temp_invierno"), QStringLiteral("%1")), 0, true},
        {"w_ciudad", "carga base de la ciudad",
         clima.arg(QStringLiteral("w"), QStringLiteral("%1")), 1, true},
        {"aislada", "edificación aislada", QStringLiteral("p.aislada"), 1, true},
        {"acristalada", "superficie acristalada", QStringLiteral("p.acristalada"), 1, true},
        {"orientacion", "orientación", QStringLiteral("p.orientacion"), 1, true},
    };
}

// The stamp of room l in project p as they stand, the city given by `ciudad` (SQL).
QString huella(const std::vector<Entrada>& es, const QString& ciudad) {
    QStringList partes;
    for (const Entrada& e : es) {
        const QString v = e.metodo == 0 ? QStringLiteral("quote(%1)").arg(e.valor)
                                        : QStringLiteral(
                                              "(CASE WHEN p.tipo_calculo_cargas = %1 THEN "
                                              "quote(%2) ELSE '-' END)")
                                              .arg(e.metodo)
                                              .arg(e.valor);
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
                       "SELECT l.id_local, l.planta, l.local, l.denominacion, s.de, %1 "
                       "FROM Locales l JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto "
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
            if (a == antes.cend() || *a == b || *a == QLatin1String("-") || b == QLatin1String("-"))
                continue;
            (e.del_proyecto ? c.del_proyecto : c.del_local) << QString::fromUtf8(e.nombre);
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
                                "JOIN DatosProyecto p ON p.num_proyecto = l.num_proyecto, "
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
    for (const CargasDesfasadas& c : locales) {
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
    return QStringLiteral(
               "Las cargas térmicas no corresponden a los datos actuales (%1).\nVuelva al "
               "cálculo de cargas del proyecto y calcúlelas de nuevo antes de %2.")
        .arg(cambios.join(QStringLiteral("; ")), para);
}

}  // namespace calvidro
