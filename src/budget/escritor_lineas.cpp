#include "budget/escritor_lineas.h"

#include <QVariant>
#include <limits>
#include <utility>

#include "budget/materiales.h"
#include "budget/presupuesto.h"
#include "data/bd.h"
#include "data/tablas_proyecto.h"
#include "plataforma/numeros.h"

namespace calvidro {

EscritorLineas::EscritorLineas(QString cadena_datos, QString cadena_materiales,
                               QString num_proyecto, int32_t id_presupuesto, int32_t primera_pos)
    : cadena_datos_(std::move(cadena_datos)),
      cadena_materiales_(std::move(cadena_materiales)),
      num_proyecto_(std::move(num_proyecto)),
      id_(id_presupuesto),
      pos_(primera_pos) {}

EscritorLineas EscritorLineas::solo_anotar(QString cadena_materiales) {
    EscritorLineas w({}, std::move(cadena_materiales), {}, 0);
    w.solo_anotar_ = true;
    return w;
}

namespace {

QVariant o_nulo(const QString& t) {
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

void EscritorLineas::incluir(const QString& referencia, double cantidad, TotalLinea total,
                             const QString& nombre_si_falta, const QString& unidad_si_falta) {
    const auto a = buscar_articulo(cadena_materiales_, referencia);
    if (!a) {
        if (!ausentes_.contains(referencia)) ausentes_ << referencia;
        escribir({referencia, o_nulo(nombre_si_falta), cantidad, o_nulo(unidad_si_falta),
                  QVariant(), QVariant()});
        return;
    }
    const double producto = total_linea(a->precio_un, cantidad);
    escribir({referencia, a->material, cantidad, a->unidad, a->precio_un,
              total == TotalLinea::redondeado ? redondeo_par(producto, 2) : producto});
}

void EscritorLineas::incluir_sin_articulo(double cantidad, const QString& nombre,
                                          const QString& unidad) {
    if (!sin_articulo_.contains(nombre)) sin_articulo_ << nombre;
    escribir({QVariant(), o_nulo(nombre), cantidad, o_nulo(unidad), QVariant(), QVariant()});
}

void EscritorLineas::escribir(const QVariantList& valores) {
    if (pos_ > std::numeric_limits<int32_t>::max() - 10)
        throw bd::ErrorBd(QStringLiteral("Presupuesto"), QString::number(pos_),
                          QStringLiteral("El presupuesto no admite más líneas."));
    if (solo_anotar_) {
        pos_ += 10;
        return;
    }
    QVariantList v{id_, num_proyecto_, pos_};
    v << valores;
    insertar_en_proyecto(cadena_datos_, num_proyecto_,
                         QStringLiteral("INSERT INTO Presupuestos (id_presupuesto, num_proyecto, "
                                        "pos, referencia_material, material, cantidad, un_venta, "
                                        "precio_un, total_pvp, variante, dto) "
                                        "SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0"),
                         v);
    pos_ += 10;
}

}  // namespace calvidro
