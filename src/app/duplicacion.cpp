#include "app/duplicacion.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "app/proyectos.h"
#include "data/bd.h"
#include "data/operaciones_proyecto.h"
#include "loads/cargas_local.h"
#include "loads/locales.h"
#include "plataforma/numeros.h"

namespace calvidro::duplicacion {

namespace {

// Project fields that every copy takes; the number and the date are the copy's own.
const QStringList campos_identidad = {
    QStringLiteral("referencia"),    QStringLiteral("cliente"),     QStringLiteral("situacion"),
    QStringLiteral("observaciones"), QStringLiteral("proyectista"), QStringLiteral("tipoproyecto"),
};

// The design choices, which only the whole-design copy takes.
const QStringList campos_diseno = {
    QStringLiteral("aislada"),
    QStringLiteral("acristalada"),
    QStringLiteral("orientacion"),
    QStringLiteral("tipo_placa"),
    QStringLiteral("temp_impulsion_proy"),
    QStringLiteral("tipo_tubo_proy"),
    QStringLiteral("tipo_calculo_cargas"),
    QStringLiteral("tipo_rollo_tubo"),
    QStringLiteral("evoh"),
    QStringLiteral("nota_presup1"),
    QStringLiteral("nota_presup2"),
    QStringLiteral("nota_presup3"),
    QStringLiteral("presupuesto_desfasado"),
    QStringLiteral("vq_locales_disenados"),
    // The limits the copied circuits were designed with.
    QStringLiteral("lmax_tubo20_proy"),
    QStringLiteral("lmax_tubo16_proy"),
    QStringLiteral("dpmax_proy"),
};

// Room fields taken from the source room as they are; number, id, floor and room number
// are set by each copy, and the hand-typed and computed loads travel only with the whole
// design.
const QStringList campos_local = {
    QStringLiteral("denominacion"),
    QStringLiteral("tipo_local"),
    QStringLiteral("wc"),
    QStringLiteral("temp_interior"),
    QStringLiteral("largo"),
    QStringLiteral("ancho"),
    QStringLiteral("superficie"),
    QStringLiteral("altura"),
    QStringLiteral("volumen"),
    QStringLiteral("ok"),
    QStringLiteral("pavimento"),
    QStringLiteral("r_pavimento"),
    QStringLiteral("d_a_colector"),
    QStringLiteral("paso_vq"),
    QStringLiteral("impulsion_necesaria"),
    QStringLiteral("ncol_vq"),
    QStringLiteral("ctos_vq"),
    QStringLiteral("sup_muebles"),
};

// Circuit fields taken from the source circuit; the board name is left for the design
// steps to fill from the project's board.
const QStringList campos_circuito = {
    QStringLiteral("anular_unir"),
    QStringLiteral("planta"),
    QStringLiteral("local"),
    QStringLiteral("n_circuito"),
    QStringLiteral("denominacion"),
    QStringLiteral("va"),
    QStringLiteral("m2_circuito"),
    QStringLiteral("dist_a_colector"),
    QStringLiteral("n_colector"),
    QStringLiteral("l_circuito"),
    QStringLiteral("w_proy_circuito"),
    QStringLiteral("caudal_proy_circuito"),
    QStringLiteral("w_max_circuito"),
    QStringLiteral("caudal_max_circuito"),
    QStringLiteral("dp_circuito"),
    QStringLiteral("w_rest"),
    QStringLiteral("tsuperficie"),
    QStringLiteral("litros"),
    QStringLiteral("tipo_tubo"),
    QStringLiteral("temp_impulsion"),
    QStringLiteral("nada"),
    QStringLiteral("anulado"),
    QStringLiteral("cto_unido"),
    QStringLiteral("wu"),
    QStringLiteral("desfasado"),
    // What the circuit was designed from: the copy's rooms and project are the same.
    QStringLiteral("entradas_de"),
    QStringLiteral("de_superficie"),
    QStringLiteral("de_sup_muebles"),
    QStringLiteral("de_pavimento"),
    QStringLiteral("de_r_pavimento"),
    QStringLiteral("de_tipo_local"),
    QStringLiteral("de_temp_interior"),
    QStringLiteral("de_bano"),
    QStringLiteral("de_d_a_colector"),
    QStringLiteral("de_cargas"),
    QStringLiteral("de_pavimento_cargas"),
    QStringLiteral("de_r_pavimento_cargas"),
    QStringLiteral("de_temp_suelo"),
    QStringLiteral("de_tubo"),
    QStringLiteral("de_placa"),
    QStringLiteral("de_situacion"),
    QStringLiteral("de_temp_impulsion"),
    QStringLiteral("de_w_total"),
    QStringLiteral("paso_a_mano"),
    QStringLiteral("circuitos_a_mano"),
    QStringLiteral("distancia_a_mano"),
    QStringLiteral("distancia_local_a_mano"),
    QStringLiteral("salto_a_mano"),
};

const QStringList campos_presupuesto = {
    QStringLiteral("pos"),       QStringLiteral("referencia_material"),
    QStringLiteral("material"),  QStringLiteral("cantidad"),
    QStringLiteral("un_venta"),  QStringLiteral("precio_un"),
    QStringLiteral("total_pvp"), QStringLiteral("variante"),
    QStringLiteral("texto_dto"), QStringLiteral("dto"),
};

// The extended heat-load inputs of a room, all but its id.
QStringList campos_cargas() {
    return columnas_cargas_local().mid(1);
}

constexpr int metodo_extendido = 2;

void avisar(const Progreso& progreso, long long hechos, long long total) {
    if (!progreso) return;
    progreso(total > 0 ? static_cast<int>(hechos * 100 / total) : 100);
}

// "INSERT INTO t (fijas..., campos...) SELECT ?..., campos... FROM t WHERE condicion":
// the fixed columns take bound values, the others come from the source row unchanged.
// Column names come from the lists above, never from the user.
QString sql_copia(const QString& tabla, const QStringList& fijas, const QStringList& campos,
                  const QString& condicion) {
    QStringList marcas;
    for (qsizetype i = 0; i < fijas.size(); ++i) marcas << QStringLiteral("?");
    const QString lista = campos.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4, %3 FROM %1 WHERE %5")
        .arg(tabla, fijas.join(QStringLiteral(", ")), lista, marcas.join(QStringLiteral(", ")),
             condicion);
}

int copiar_una(const QString& cadena, const QString& sql, const QVariantList& valores) {
    return bd::ejecutar(cadena, sql, valores).numRowsAffected();
}

void copiar_proyecto(const QString& cadena, const QString& origen, const QString& destino,
                     Datos datos, const QDate& hoy) {
    QStringList campos = campos_identidad;
    if (datos != Datos::locales) campos << campos_diseno;
    copiar_una(cadena,
               sql_copia(QStringLiteral("DatosProyecto"),
                         {QStringLiteral("num_proyecto"), QStringLiteral("fecha")}, campos,
                         QStringLiteral("num_proyecto = ?")),
               {destino, hoy.toString(Qt::ISODate), origen});
}

ResultadoCopia copiar_locales(const QString& cadena, const QString& origen, const QString& destino,
                              Datos datos, const Progreso& progreso) {
    ResultadoCopia r;
    QStringList campos = {QStringLiteral("planta"), QStringLiteral("local")};
    campos << campos_local;
    if (datos != Datos::locales)
        campos << QStringLiteral("w_manual") << QStringLiteral("w_carga")
               << QStringLiteral("vq_disenado_con");
    const QString sql = sql_copia(QStringLiteral("Locales"),
                                  {QStringLiteral("num_proyecto"), QStringLiteral("id_local")},
                                  campos, QStringLiteral("id_local = ?"));

    const auto fuentes = bd::filas(
        cadena,
        QStringLiteral("SELECT id_local FROM Locales WHERE num_proyecto = ? ORDER BY id_local"),
        {origen});
    // New rooms lie above every id a room, its circuits or its inputs ever used.
    r.id_local_inicio = siguiente_id_local(cadena) - 1;
    avisar(progreso, 0, 1);
    long long k = 0;
    for (const QSqlRecord& f : fuentes) {
        const long long fuente = f.value(0).toLongLong();
        const long long nuevo = r.id_local_inicio + ++k;
        copiar_una(cadena, sql, {destino, nuevo, fuente});
        r.locales.emplace_back(fuente, nuevo);
        avisar(progreso, k, static_cast<long long>(fuentes.size()));
    }
    avisar(progreso, 1, 1);
    return r;
}

int copiar_cargas(const QString& cadena, const std::map<long long, long long>& copia_de,
                  const Progreso& progreso) {
    if (copia_de.empty() || !bd::existe_tabla(cadena, QStringLiteral("Cargas_Local"))) return 0;
    const QString sql = sql_copia(QStringLiteral("Cargas_Local"), {QStringLiteral("id_local")},
                                  campos_cargas(), QStringLiteral("id_local = ?"));
    std::vector<long long> con_cargas;
    for (const auto& copia : copia_de)
        if (bd::existe(cadena, QStringLiteral("SELECT 1 FROM Cargas_Local WHERE id_local = ?"),
                       {copia.first}))
            con_cargas.push_back(copia.first);
    avisar(progreso, 0, 1);
    int n = 0;
    for (size_t j = 0; j < con_cargas.size(); ++j) {
        n += copiar_una(cadena, sql, {copia_de.at(con_cargas[j]), con_cargas[j]});
        avisar(progreso, static_cast<long long>(j + 1), static_cast<long long>(con_cargas.size()));
    }
    avisar(progreso, 1, 1);
    return n;
}

int copiar_circuitos(const QString& cadena, const QString& origen, const QString& destino,
                     const std::map<long long, long long>& copia_de, const Progreso& progreso) {
    if (!bd::existe_tabla(cadena, QStringLiteral("DatosSR_Local"))) return 0;
    const auto fuentes = bd::filas(cadena,
                                   QStringLiteral("SELECT id_circuito, id_local FROM DatosSR_Local "
                                                  "WHERE num_proyecto = ? "
                                                  "ORDER BY id_local, n_circuito, id_circuito"),
                                   {origen});
    const QString sql = sql_copia(
        QStringLiteral("DatosSR_Local"),
        {QStringLiteral("num_proyecto"), QStringLiteral("id_local"), QStringLiteral("id_circuito")},
        campos_circuito, QStringLiteral("id_circuito = ?"));
    long long id =
        bd::siguiente_id(cadena, QStringLiteral("DatosSR_Local"), QStringLiteral("id_circuito"));
    avisar(progreso, 0, 1);
    int n = 0;
    long long i = 0;
    for (const QSqlRecord& f : fuentes) {
        ++i;
        // A circuit whose room is not in the project has no room to go to in the copy.
        const auto local = copia_de.find(f.value(1).toLongLong());
        if (local != copia_de.end()) {
            copiar_una(cadena, sql, {destino, local->second, id++, f.value(0)});
            ++n;
        }
        avisar(progreso, i, static_cast<long long>(fuentes.size()));
    }
    avisar(progreso, 1, 1);
    return n;
}

std::pair<int, long long> copiar_presupuesto(const QString& cadena, const QString& origen,
                                             const QString& destino, const Progreso& progreso) {
    if (!bd::existe_tabla(cadena, QStringLiteral("Presupuestos"))) return {0, 0};
    const auto lineas = bd::filas(
        cadena,
        QStringLiteral("SELECT rowid FROM Presupuestos WHERE num_proyecto = ? ORDER BY pos, rowid"),
        {origen});
    if (lineas.empty()) return {0, 0};
    const long long id =
        bd::siguiente_id(cadena, QStringLiteral("Presupuestos"), QStringLiteral("id_presupuesto"));
    const QString sql =
        sql_copia(QStringLiteral("Presupuestos"),
                  {QStringLiteral("id_presupuesto"), QStringLiteral("num_proyecto")},
                  campos_presupuesto, QStringLiteral("rowid = ?"));
    avisar(progreso, 0, 1);
    int n = 0;
    for (const QSqlRecord& l : lineas) {
        n += copiar_una(cadena, sql, {id, destino, l.value(0)});
        avisar(progreso, n, static_cast<long long>(lineas.size()));
    }
    avisar(progreso, 1, 1);
    return {n, id};
}

}  // namespace

QString mensaje_rechazo(Rechazo r) {
    switch (r) {
        case Rechazo::numero_vacio:
            return QStringLiteral(
                "Debes introducir un numero de proyecto. El número cero no es un número válido");
        case Rechazo::numero_existente:
            return QStringLiteral("El número de proyecto elegido ya existe, indique otro.");
        case Rechazo::origen_inexistente:
            return QStringLiteral("El proyecto a duplicar ya no existe.");
        case Rechazo::origen_fontaneria:
            return QStringLiteral("Los proyectos de fontanería no se pueden duplicar.");
        case Rechazo::ninguno:
            break;
    }
    return {};
}

CopiaRechazada::CopiaRechazada(Rechazo r)
    : std::runtime_error(mensaje_rechazo(r).toStdString()), rechazo_(r) {}

Rechazo comprobar_copia(const QString& cadena, const QString& origen, const QString& destino) {
    // Any row holding the number makes it taken, dated or not: it is the table's key.
    switch (comprobar_numero_nuevo(cadena, destino)) {
        case NumeroNuevo::vacio_o_cero:
            return Rechazo::numero_vacio;
        case NumeroNuevo::ocupado:
            return Rechazo::numero_existente;
        case NumeroNuevo::valido:
            break;
    }
    const auto fuente = bd::primera_fila(
        cadena, QStringLiteral("SELECT tipoproyecto FROM DatosProyecto WHERE num_proyecto = ?"),
        {origen});
    if (!fuente) return Rechazo::origen_inexistente;
    if (fuente->value(0).toString() == proyectos::tipo_fontaneria)
        return Rechazo::origen_fontaneria;
    return Rechazo::ninguno;
}

ResultadoCopia duplicar_proyecto(const QString& cadena, const QString& origen,
                                 const QString& destino_escrito, Datos datos, const QDate& hoy,
                                 const Progreso& progreso) {
    const QString destino = normalizar_numero_proyecto(destino_escrito);
    return bd::en_transaccion(cadena, [&] {
        // Checked inside the transaction, so nothing can take the number meanwhile.
        const Rechazo rechazo = comprobar_copia(cadena, origen, destino);
        if (rechazo != Rechazo::ninguno) throw CopiaRechazada(rechazo);

        const QVariant metodo = bd::valor(
            cadena,
            QStringLiteral("SELECT tipo_calculo_cargas FROM DatosProyecto WHERE num_proyecto = ?"),
            {origen});
        copiar_proyecto(cadena, origen, destino, datos, hoy);
        ResultadoCopia r = copiar_locales(cadena, origen, destino, datos, progreso);
        if (datos == Datos::locales) return r;

        const std::map<long long, long long> copia_de(r.locales.begin(), r.locales.end());
        if (!metodo.isNull() && metodo.toInt() == metodo_extendido)
            r.cargas = copiar_cargas(cadena, copia_de, progreso);
        r.circuitos = copiar_circuitos(cadena, origen, destino, copia_de, progreso);
        if (datos == Datos::todo)
            std::tie(r.lineas_presupuesto, r.id_presupuesto) =
                copiar_presupuesto(cadena, origen, destino, progreso);
        return r;
    });
}

namespace {
constexpr Rango kRangoCopias{1, 999};
}  // namespace

std::optional<int> leer_cantidad_copias(const QString& texto) {
    if (!motivo_cantidad_copias(texto).isEmpty()) return std::nullopt;
    return static_cast<int>(std::floor(*leer_numero_es(texto)));
}

QString motivo_cantidad_copias(const QString& texto) {
    const auto n = leer_numero_es(texto);
    return fuera_de_rango(QStringLiteral("Cantidad de duplicados"),
                          n ? std::floor(*n) : std::numeric_limits<double>::quiet_NaN(),
                          kRangoCopias);
}

std::vector<long long> locales_a_multiplicar(const QString& cadena, const QString& num_proyecto) {
    std::vector<long long> r;
    for (const QSqlRecord& f :
         bd::filas(cadena,
                   QStringLiteral(
                       "SELECT id_local FROM Locales WHERE num_proyecto = ? ORDER BY id_local"),
                   {num_proyecto}))
        r.push_back(f.value(0).toLongLong());
    return r;
}

std::vector<long long> multiplicar_locales(const QString& cadena, const QString& num_proyecto,
                                           const std::vector<long long>& locales, int copias,
                                           const Progreso& progreso) {
    std::vector<long long> nuevos;
    if (locales.empty() || copias < 1) {
        avisar(progreso, 1, 1);
        return nuevos;
    }
    QStringList campos = {QStringLiteral("planta")};
    campos << campos_local;
    const QString sql = sql_copia(
        QStringLiteral("Locales"),
        {QStringLiteral("num_proyecto"), QStringLiteral("id_local"), QStringLiteral("local")},
        campos, QStringLiteral("id_local = ? AND num_proyecto = ?"));
    const bool con_cargas = bd::existe_tabla(cadena, QStringLiteral("Cargas_Local"));
    const QString sql_cargas =
        sql_copia(QStringLiteral("Cargas_Local"), {QStringLiteral("id_local")}, campos_cargas(),
                  QStringLiteral("id_local = ?"));
    bd::en_transaccion(cadena, [&] {
        // Each copy goes on its source room's floor, after that floor's highest number in
        // the project: no floor is given a number twice.
        std::vector<long long> plantas;
        plantas.reserve(locales.size());
        for (long long fuente : locales) {
            const QVariant planta =
                bd::valor(cadena,
                          QStringLiteral(
                              "SELECT planta FROM Locales WHERE id_local = ? AND num_proyecto = ?"),
                          {fuente, num_proyecto});
            if (!planta.isValid())
                throw bd::ErrorBd(QStringLiteral("El local ya no existe en el proyecto"),
                                  QString::number(fuente));
            plantas.push_back(planta.toLongLong());
        }
        for (int copia = 1; copia <= copias; ++copia) {
            avisar(progreso, 0, 1);
            for (size_t i = 0; i < locales.size(); ++i) {
                const long long id = siguiente_id_local(cadena);
                const long long numero = numero_local_en_planta(cadena, num_proyecto, plantas[i]);
                if (copiar_una(cadena, sql, {num_proyecto, id, numero, locales[i], num_proyecto}) !=
                    1)
                    throw bd::ErrorBd(QStringLiteral("El local ya no existe en el proyecto"),
                                      QString::number(locales[i]));
                // Without its inputs the copy would load with a new room's walls.
                if (con_cargas) copiar_una(cadena, sql_cargas, {id, locales[i]});
                nuevos.push_back(id);
                avisar(progreso, static_cast<long long>(i + 1),
                       static_cast<long long>(locales.size()));
            }
        }
    });
    avisar(progreso, 1, 1);
    return nuevos;
}

}  // namespace calvidro::duplicacion
