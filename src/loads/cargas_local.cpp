#include "loads/cargas_local.h"

#include <QVariant>
#include <limits>
#include <vector>

#include "catalogues/catalogos.h"
#include "catalogues/tipologias.h"
#include "data/bd.h"
#include "data/tablas_proyecto.h"

namespace calvidro {

namespace {

const QString kTabla = QStringLiteral("Cargas_Local");

QVariant opcional(const std::optional<double>& x) {
    return x ? QVariant(*x) : QVariant();
}

QVariant redondeado(const std::optional<double>& x, int decimales) {
    return x ? QVariant(redondeo_par(*x, decimales)) : QVariant();
}

QVariant entero_o_nulo(const std::optional<double>& x) {
    return x ? QVariant(static_cast<qlonglong>(redondeo_par(*x))) : QVariant();
}

// A Null or unreadable code or flag reads as 0.
int codigo(const QVariant& v) {
    const auto x = bd::numero(v);
    return x ? static_cast<int>(redondeo_par(*x)) : 0;
}

QString texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// The record's values in the stored column order, rounded as they are stored.
QVariantList valores_de(const CargasLocal& r) {
    QVariantList v;
    v << r.id_local;
    for (const MuroCargas& m : r.muros)
        v << m.muro << m.tipo_muro << opcional(m.sup_muro) << opcional(m.l_muro)
          << opcional(m.k_muro) << m.ventana_muro << m.tipo_vmuro << opcional(m.sup_vmuro)
          << opcional(m.tlocalcont_muro) << m.orientacion_m << entero_o_nulo(m.suplem_m);
    v << r.pavimento << redondeado(r.r_pavimento, 3) << r.tipo_techo << opcional(r.sup_techo)
      << r.localsuperior << r.claraboya << opcional(r.k_claraboya) << opcional(r.sup_claraboya)
      << opcional(r.temp_suelo) << r.tipo_suelo << opcional(r.sup_suelo) << r.localinferior
      << redondeado(r.renovaciones, 1);
    return v;
}

constexpr Rango kRangoLargoMuro{0, 1000, "m"};
constexpr Rango kRangoArea{0, 100000, "m²"};
constexpr Rango kRangoSuplemento{0, 100, "%"};
constexpr Rango kRangoTempSuelo{0, 30, "ºC"};

}  // namespace

QString nombre_entrada(EntradaCargas e, int muro) {
    const QString n = QString::number(muro);
    switch (e) {
        case EntradaCargas::l_muro:
            return QStringLiteral("Longitud del muro ") + n;
        case EntradaCargas::k_muro:
            return QStringLiteral("U del muro ") + n;
        case EntradaCargas::sup_vmuro:
            return QStringLiteral("Superficie de la ventana ") + n;
        case EntradaCargas::suplem_m:
            return QStringLiteral("Suplemento del muro ") + n;
        case EntradaCargas::sup_claraboya:
            return QStringLiteral("Superficie de la claraboya");
        case EntradaCargas::k_claraboya:
            return QStringLiteral("U de la claraboya");
        case EntradaCargas::temp_suelo:
            return QStringLiteral("Temperatura del terreno");
        case EntradaCargas::renovaciones:
            return QStringLiteral("Renovaciones por hora");
    }
    return {};
}

const Rango& rango_entrada(EntradaCargas e) {
    switch (e) {
        case EntradaCargas::l_muro:
            return kRangoLargoMuro;
        case EntradaCargas::k_muro:
        case EntradaCargas::k_claraboya:
            return rango_u;
        case EntradaCargas::sup_vmuro:
        case EntradaCargas::sup_claraboya:
            return kRangoArea;
        case EntradaCargas::suplem_m:
            return kRangoSuplemento;
        case EntradaCargas::temp_suelo:
            return kRangoTempSuelo;
        case EntradaCargas::renovaciones:
            return kRangoRenovaciones;
    }
    return kRangoArea;
}

QString motivo_entrada(EntradaCargas e, int muro, const QString& texto) {
    // Text that is no number lies in no range.
    const double x = leer_numero_es(texto).value_or(std::numeric_limits<double>::quiet_NaN());
    return fuera_de_rango(nombre_entrada(e, muro), x, rango_entrada(e));
}

QString motivo_cargas_fuera_de_rango(const CargasLocal& r) {
    struct Valor {
        QString campo;
        std::optional<double> valor;
        const Rango& rango;
    };
    std::vector<Valor> valores;
    const auto entrada = [&](EntradaCargas e, int muro, std::optional<double> v) {
        valores.push_back({nombre_entrada(e, muro), v, rango_entrada(e)});
    };
    for (int i = 0; i < 4; ++i) {
        const MuroCargas& m = r.muros[i];
        entrada(EntradaCargas::l_muro, i + 1, m.l_muro);
        valores.push_back(
            {QStringLiteral("Superficie del muro %1").arg(i + 1), m.sup_muro, kRangoArea});
        entrada(EntradaCargas::k_muro, i + 1, m.k_muro);
        entrada(EntradaCargas::sup_vmuro, i + 1, m.sup_vmuro);
        entrada(EntradaCargas::suplem_m, i + 1, m.suplem_m);
    }
    valores.push_back({QStringLiteral("Superficie del techo"), r.sup_techo, kRangoArea});
    entrada(EntradaCargas::sup_claraboya, 0, r.sup_claraboya);
    entrada(EntradaCargas::k_claraboya, 0, r.k_claraboya);
    valores.push_back({QStringLiteral("Superficie del suelo"), r.sup_suelo, kRangoArea});
    entrada(EntradaCargas::temp_suelo, 0, r.temp_suelo);
    entrada(EntradaCargas::renovaciones, 0, r.renovaciones);
    for (const Valor& v : valores) {
        if (!v.valor) continue;
        if (QString motivo = fuera_de_rango(v.campo, *v.valor, v.rango); !motivo.isEmpty())
            return motivo;
    }
    return motivo_hueco_mayor(r);
}

QString motivo_hueco_mayor(const CargasLocal& r) {
    const auto mayor = [](const QString& campo, double hueco, const QString& cerramiento,
                          double sup) {
        return QStringLiteral("El valor de «%1» (%2 m²) no puede ser superior a la superficie "
                              "%3 (%4 m²).")
            .arg(campo, numero_es(hueco), cerramiento, numero_es(sup));
    };
    // Only where the opening is taken off its wall or ceiling: an exterior wall, a ceiling
    // with losses or a skylight.
    for (int i = 0; i < 4; ++i) {
        const MuroCargas& m = r.muros[i];
        if (m.muro == muro_exterior && m.sup_vmuro && m.sup_muro && *m.sup_vmuro > *m.sup_muro)
            return mayor(nombre_entrada(EntradaCargas::sup_vmuro, i + 1), *m.sup_vmuro,
                         QStringLiteral("del muro %1").arg(i + 1), *m.sup_muro);
    }
    if ((r.localsuperior != techo_sin_perdidas || r.claraboya != 0) && r.sup_claraboya &&
        r.sup_techo && *r.sup_claraboya > *r.sup_techo)
        return mayor(nombre_entrada(EntradaCargas::sup_claraboya), *r.sup_claraboya,
                     QStringLiteral("del techo"), *r.sup_techo);
    return {};
}

const QStringList& columnas_cargas_local() {
    static const QStringList c = [] {
        QStringList r = {QStringLiteral("id_local")};
        for (int n = 1; n <= 4; ++n) {
            const QString m = QString::number(n);
            for (const char* base :
                 {"muro", "tipo_muro", "sup_muro", "l_muro", "k_muro", "ventana_muro", "tipo_vmuro",
                  "sup_vmuro", "tlocalcont_muro", "orientacion_m", "suplem_m"})
                r << QString::fromLatin1(base) + m;
        }
        for (const char* col :
             {"pavimento", "r_pavimento", "tipo_techo", "sup_techo", "localsuperior", "claraboya",
              "k_claraboya", "sup_claraboya", "temp_suelo", "tipo_suelo", "sup_suelo",
              "localinferior", "renovaciones"})
            r << QString::fromLatin1(col);
        return r;
    }();
    return c;
}

TiposSueloTecho primeros_tipos(const QString& cadena) {
    const QStringList suelos = nombres_en_orden(cadena, tabla_k(CatalogoK::suelos));
    const QStringList techos = nombres_en_orden(cadena, tabla_k(CatalogoK::techos));
    return {suelos.value(0), techos.value(0)};
}

std::optional<CargasLocal> nuevas_caracteristicas(const QString& cadena, long long id_local,
                                                  const TiposSueloTecho& tipos) {
    const auto local = bd::primera_fila(
        cadena,
        QStringLiteral("select largo, ancho, superficie, sup_muebles, tipo_local, pavimento, "
                       "r_pavimento from Locales where id_local = ?"),
        {id_local});
    if (!local) return std::nullopt;
    CargasLocal r;
    r.id_local = id_local;
    static const char* const orientaciones[4] = {"N", "E", "S", "O"};
    const auto largo = bd::numero(local->value(QStringLiteral("largo")));
    const auto ancho = bd::numero(local->value(QStringLiteral("ancho")));
    for (int i = 0; i < 4; ++i) {
        r.muros[i].orientacion_m = QString::fromLatin1(orientaciones[i]);
        r.muros[i].l_muro = i < 2 ? largo : ancho;
    }
    r.tipo_suelo = tipos.tipo_suelo;
    r.tipo_techo = tipos.tipo_techo;
    const auto superficie = bd::numero(local->value(QStringLiteral("superficie")));
    if (superficie) {
        const double libre =
            *superficie - bd::numero(local->value(QStringLiteral("sup_muebles"))).value_or(0);
        r.sup_techo = libre;
        r.sup_suelo = libre;
    }
    r.renovaciones = bd::numero(bd::valor(
        cadena, QStringLiteral("select renovaciones from TipologiaLocales where tipologia = ?"),
        {local->value(QStringLiteral("tipo_local"))}));
    r.pavimento = texto(local->value(QStringLiteral("pavimento")));
    r.r_pavimento = bd::numero(local->value(QStringLiteral("r_pavimento")));
    return r;
}

void medidas_muros(CargasLocal& r, double altura_m) {
    for (MuroCargas& m : r.muros)
        m.sup_muro =
            m.l_muro ? std::optional<double>(redondeo_par(*m.l_muro * altura_m, 2)) : std::nullopt;
}

CargasLocal cargas_de_fila(const QSqlRecord& f) {
    const auto col = [&f](const QString& nombre) { return f.value(nombre); };
    CargasLocal r;
    r.id_local = col(QStringLiteral("id_local")).toLongLong();
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        MuroCargas& m = r.muros[i];
        m.muro = codigo(col(QStringLiteral("muro") + n));
        m.tipo_muro = texto(col(QStringLiteral("tipo_muro") + n));
        m.sup_muro = bd::numero(col(QStringLiteral("sup_muro") + n));
        m.l_muro = bd::numero(col(QStringLiteral("l_muro") + n));
        m.k_muro = bd::numero(col(QStringLiteral("k_muro") + n));
        m.ventana_muro = codigo(col(QStringLiteral("ventana_muro") + n));
        m.tipo_vmuro = texto(col(QStringLiteral("tipo_vmuro") + n));
        m.sup_vmuro = bd::numero(col(QStringLiteral("sup_vmuro") + n));
        m.tlocalcont_muro = bd::numero(col(QStringLiteral("tlocalcont_muro") + n));
        m.orientacion_m = texto(col(QStringLiteral("orientacion_m") + n));
        m.suplem_m = bd::numero(col(QStringLiteral("suplem_m") + n));
    }
    r.pavimento = texto(col(QStringLiteral("pavimento")));
    r.r_pavimento = bd::numero(col(QStringLiteral("r_pavimento")));
    r.tipo_techo = texto(col(QStringLiteral("tipo_techo")));
    r.sup_techo = bd::numero(col(QStringLiteral("sup_techo")));
    r.localsuperior = codigo(col(QStringLiteral("localsuperior")));
    r.claraboya = codigo(col(QStringLiteral("claraboya")));
    r.k_claraboya = bd::numero(col(QStringLiteral("k_claraboya")));
    r.sup_claraboya = bd::numero(col(QStringLiteral("sup_claraboya")));
    r.temp_suelo = bd::numero(col(QStringLiteral("temp_suelo")));
    r.tipo_suelo = texto(col(QStringLiteral("tipo_suelo")));
    r.sup_suelo = bd::numero(col(QStringLiteral("sup_suelo")));
    r.localinferior = codigo(col(QStringLiteral("localinferior")));
    r.renovaciones = bd::numero(col(QStringLiteral("renovaciones")));
    return r;
}

std::optional<RegistroDeLocal> cargas_de_local(const QString& cadena, long long id_local,
                                               const TiposSueloTecho& tipos) {
    const QVariant altura = bd::valor(
        cadena, QStringLiteral("select altura from Locales where id_local = ?"), {id_local});
    if (!altura.isValid()) return std::nullopt;
    RegistroDeLocal r;
    r.altura_m = bd::numero(altura).value_or(0);
    r.leida = bd::primera_fila(
        cadena, QStringLiteral("select * from Cargas_Local where id_local = ?"), {id_local});
    if (r.leida) {
        r.registro = cargas_de_fila(*r.leida);
    } else {
        auto nuevo = nuevas_caracteristicas(cadena, id_local, tipos);
        if (!nuevo) return std::nullopt;
        r.registro = *nuevo;
    }
    medidas_muros(r.registro, r.altura_m);
    return r;
}

QSqlRecord guardar_cargas_local(const QString& cadena, const CargasLocal& r,
                                const std::optional<QSqlRecord>& leida) {
    const QStringList& columnas = columnas_cargas_local();
    const QVariantList valores = valores_de(r);
    bd::en_transaccion(cadena, [&] {
        // Another user may have deleted the room: its record is refused, never stored.
        if (!leida) {
            if (bd::existe(cadena, QStringLiteral("select 1 from Cargas_Local where id_local = ?"),
                           {r.id_local}))
                throw bd::ErrorConcurrencia(kTabla);
            QStringList marcas;
            for (qsizetype i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
            insertar_en_local(
                cadena, {}, r.id_local, {},
                QStringLiteral("insert into Cargas_Local (%1) select %2")
                    .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                valores);
            return;
        }
        QStringList asignaciones;
        QString condiciones;
        QVariantList v = valores.mid(1);
        for (qsizetype i = 1; i < columnas.size(); ++i)
            asignaciones << columnas[i] + QStringLiteral(" = ?");
        v << r.id_local;
        for (const QString& c : columnas) {
            condiciones += QStringLiteral(" and ") + c + QStringLiteral(" is ? collate binary");
            v << leida->value(c);
        }
        const QSqlQuery q =
            bd::ejecutar(cadena,
                         QStringLiteral("update Cargas_Local set %1 where id_local = ?")
                                 .arg(asignaciones.join(QStringLiteral(", "))) +
                             condiciones,
                         v);
        if (!existe_local(cadena, r.id_local)) throw local_ausente(cadena, {}, {});
        if (q.numRowsAffected() < 1) throw bd::ErrorConcurrencia(kTabla);
    });
    return *bd::primera_fila(
        cadena, QStringLiteral("select * from Cargas_Local where id_local = ?"), {r.id_local});
}

QString placa_de_proyecto(const QString& cadena, const QString& num_proyecto) {
    return nombre_de_placa(placa_guardada(cadena, num_proyecto));
}

QVariant placa_guardada(const QString& cadena, const QString& num_proyecto) {
    return bd::valor(cadena,
                     QStringLiteral("select tipo_placa from DatosProyecto where num_proyecto = ?"),
                     {num_proyecto});
}

QString nombre_de_placa(const QVariant& guardada) {
    const QString placa = guardada.toString();
    return placa.isEmpty() ? kSinPlaca : placa;
}

}  // namespace calvidro
