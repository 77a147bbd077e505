/*
 * Prints a project's budget in Spanish, Portuguese or French. The lines of Presupuestos are copied
 * with their catalogue texts into the work table Temporal_Presupuesto, and the report's rows are
 * read back from there. The page design is built apart from the data, with some controls left
 * empty or hidden, and the header values are set later by looking those controls up by name.
 * CabeceraPresupuesto carries these values: the caller gives what the budget window holds and
 * leer_instalador_y_nota adds what the database holds. The work table must be filled before it is
 * read, and the captions set after the design exists.
 */
#include "budget/informe_presupuesto.h"

#include <QHash>
#include <QSqlRecord>

#include "budget/notas_presupuesto.h"
#include "budget/presupuesto.h"
#include "data/bd.h"
#include "data/operaciones_proyecto.h"
#include "data/por_defecto.h"
#include "data/hecho_con/presupuesto.h"
#include "plataforma/imagenes.h"
#include "plataforma/numeros.h"
#include "reports/datos_fabricante.h"
#include "reports/datos_instalador.h"
#include "reports/formato.h"

namespace calvidro {

using namespace informes;

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would stay private to this source.
const QString kTituloPresupuesto = QStringLiteral("Valoración Económica Suelo Radiante");

// The type is compared exactly, capitals included. Any other type, also the empty one of a fresh
// CabeceraPresupuesto, gets the underfloor heating title.
QString titulo_presupuesto(const QString& tipo_proyecto) {
    if (tipo_proyecto == QLatin1String("PFONTA"))
        return QStringLiteral("Valoración Económica Fontanería");
    return kTituloPresupuesto;
}

namespace {

// Points group the thousands and the comma starts two fixed decimals; the euro sign is quoted so
// that it counts as literal text and not as part of the mask.
const QString kMoneda = QStringLiteral("#.##0,00 \"€\"");
// A quantity with thousands points and the decimals it holds.
const QString kCantidad = QStringLiteral("#.##0,##########");
const QColor kGris(128, 128, 128);

// A Null read from a column can still carry that column's type. This swaps it for a plain empty
// QVariant and passes other values on untouched.
QVariant nulo_o(const QVariant& v) {
    return v.isNull() ? QVariant() : v;
}

// Figures go through bd::numero, so the work table receives a real double or Null, whatever type
// the source column gave.
QVariant doble_o_nulo(const QVariant& v) {
    const auto n = bd::numero(v);
    return n ? QVariant(*n) : QVariant();
}

// Rounded to cents, a price would not multiply to the line's total. A line without price
// says so rather than print a blank that reads as free.
QVariant precio_impreso(const Ambito& a, const QString& sin_precio) {
    // Three outcomes: a readable price is printed; a quantity without a price prints sin_precio; a
    // row with neither leaves the cell blank, since nothing is being charged there.
    const auto n = bd::numero(a.valor(QStringLiteral("precio_un")));
    // With a price of 0,125 and a quantity of 1000 the line's total is 125,00, while a printed
    // 0,13 would suggest 130,00.
    if (n) return formato_precio(*n, true) + QStringLiteral(" €");
    return bd::numero(a.valor(QStringLiteral("cantidad"))) ? QVariant(sin_precio) : QVariant();
}

}  // namespace

// Works in three steps: the lines into memory, the catalogue texts into a hash, then the writing.
// Lines and work table share cadena_datos, while the texts come from cadena_materiales, so the
// transaction covers the first database alone.
void rellenar_temporal_presupuesto(const QString& cadena_datos, const QString& cadena_materiales,
                                   IdiomaCatalogo idioma, const ProyectoPresupuesto& p) {
    const std::vector<QSqlRecord> lineas =
        bd::filas(cadena_datos,
                  QStringLiteral("SELECT * FROM Presupuestos WHERE num_proyecto = ? ORDER BY pos"),
                  {p.num_proyecto});
    // The catalogue is read before the table is emptied: a failing read leaves the last
    // budget whole.
    QHash<QString, std::optional<TextosArticulo>> textos;
    // One search per distinct reference. A reference the catalogue lacks is stored too, as an
    // empty optional, so a budget that repeats it does not search again.
    for (const QSqlRecord& l : lineas) {
        const QVariant ref = l.value(QStringLiteral("referencia_material"));
        if (ref.isNull() || textos.contains(ref.toString())) continue;
        textos.insert(ref.toString(),
                      buscar_textos_articulo(cadena_materiales, idioma, ref.toString()));
    }
    bd::en_transaccion(cadena_datos, [&] {
        // The whole table is emptied, not just this project's rows: it holds a single budget at a
        // time, and leer_temporal_presupuesto relies on that because it does not filter by
        // project.
        bd::ejecutar(cadena_datos, QStringLiteral("DELETE FROM Temporal_Presupuesto"));
        // Prepared once for every line of a long budget.
        bd::Sentencia insertar(
            cadena_datos,
            QStringLiteral("INSERT INTO Temporal_Presupuesto (id_presupuesto, variante, "
                           "num_proyecto, cliente, fecha, responsable, pos, ref_material, "
                           "material, cantidad, precio_un, total_pvp, dto, texto_dto, un_venta, "
                           "texto_comercial, nada) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QSqlRecord& l : lineas) {
            const QVariant ref = l.value(QStringLiteral("referencia_material"));
            const bool articulo = !ref.isNull();
            // The test is for Null, so a free-text line with a quantity of 0 is still copied.
            if (!articulo && l.value(QStringLiteral("cantidad")).isNull()) continue;
            QVariant material = nulo_o(l.value(QStringLiteral("material")));
            QVariant comercial;
            QVariant ref_material;
            // These stay Null on a free-text line; only an article line fills them below.
            QVariant cliente, fecha, responsable, dto;
            if (articulo) {
                const QString r = ref.toString();
                ref_material = r;
                const std::optional<TextosArticulo>& t = textos.value(r);
                // Never Null: a line without commercial text prints an empty second row.
                comercial = t && !t->texto_comercial.isEmpty() ? t->texto_comercial
                                                               : QString(QLatin1String(""));
                // In Spanish the name stored in the budget line wins, even if the catalogue now
                // words it differently. In the other languages the translated name replaces it,
                // but only when there is one.
                if (idioma != IdiomaCatalogo::espanol && t && !t->material.isEmpty())
                    material = t->material;
                cliente = p.cliente;
                fecha = p.fecha;
                responsable = p.responsable;
                // The discount figure goes with articles alone, while texto_dto is copied below
                // for both kinds of line.
                dto = doble_o_nulo(l.value(QStringLiteral("dto")));
            }
            // The values are bound by position, seventeen of them in the order of the column list
            // above. A new column needs its name, its question mark and its value at the same
            // place in each list.
            insertar.ejecutar({l.value(QStringLiteral("id_presupuesto")),
                               nulo_o(l.value(QStringLiteral("variante"))),
                               l.value(QStringLiteral("num_proyecto")), cliente, fecha, responsable,
                               l.value(QStringLiteral("pos")), ref_material, material,
                               doble_o_nulo(l.value(QStringLiteral("cantidad"))),
                               doble_o_nulo(l.value(QStringLiteral("precio_un"))),
                               doble_o_nulo(l.value(QStringLiteral("total_pvp"))), dto,
                               nulo_o(l.value(QStringLiteral("texto_dto"))),
                               nulo_o(l.value(QStringLiteral("un_venta"))), comercial,
                               QStringLiteral("o")});
        }
    });
}

// The order by pos has to be asked for again here, because the order of insertion promises nothing
// to a SELECT. A row whose id_presupuesto is Null fails the comparison and is left out as well.
DatosInforme leer_temporal_presupuesto(const QString& cadena_datos) {
    std::vector<Fila> filas =
        filas_de(bd::filas(cadena_datos, QStringLiteral("SELECT * FROM Temporal_Presupuesto "
                                                        "WHERE id_presupuesto > -1 ORDER BY pos")));
    return DatosInforme::de_filas(std::move(filas));
}

// Each language's texts are built once, on the first call, and live until the program ends, so
// callers may keep the reference.
const TextosPresupuesto& textos_presupuesto(IdiomaCatalogo idioma) {
    // The texts are matched to the members of TextosPresupuesto by position. As these are all
    // QString, a text added or moved in one list shifts the following ones without a compile
    // error; the three lists and the struct must change together.
    static const TextosPresupuesto es{
        "Valoración Económica",
        "Nº Proyecto",
        "Plazo de Validez",
        "Técnico Proyectista",
        "Teléfono de contacto",
        "Solicitante",
        "Referencia",
        "Referencia",
        "Material",
        "Cantidad",
        "Precio UN.",
        "Total PVP",
        "Total PVP:",
        "Total:",
        "Los precios de esta valoración económica son PVP sin IVA ni transporte, siendo en "
        "todo caso de aplicación los precios de la tarifa vigente en el momento del suministro "
        "del pedido. Esta valoracion no sustituye de ninguna manera al proyecto requerido por "
        "ley y firmado por un técnico cualificado.",
        "SI ESTA VALORACIÓN FUESE ACEPTADA, DEBERÍA SER REVISADA POR EL DEPARTAMENTO TÉCNICO "
        "DE ZORV",
        "Validez Presupuesto",
        "Introduce la fecha final de validez del Presupuesto",
        // The window's words, its head in capitals.
        "PRESUPUESTO HECHO CON UN DISEÑO ANTERIOR: " + por_que_anterior(PresupuestoAnterior::diseno),
        "PRESUPUESTO HECHO CON DATOS ANTERIORES: " + por_que_anterior(PresupuestoAnterior::cargas),
        "PRESUPUESTO HECHO CON DATOS ANTERIORES: " + por_que_anterior(PresupuestoAnterior::datos),
        "Sin precio",
        "Hay líneas sin precio: el total no las incluye."};
    // The two reference texts serve different places: the first heads the box with the project's
    // reference, the second heads the table column.
    static const TextosPresupuesto pt{
        "Valoração Econômica",
        "Nº Projecto",
        "Validade",
        "Projectista",
        "Telefone",
        "Solicitante",
        "Referência:",
        "Referência",
        "Material",
        "Quantidade",
        "Preço UN.",
        "Total PVP",
        "Total posições",
        "Total",
        "Os preços que aparecem nesta valoração econômica são meramente orientativos, sendo "
        "aplicados em todos os casos os preços das tabelas, condições de venda e/ou ofertas "
        "especiais vigentes no momento do fornecimento de cada encomenda. ",
        "Esta estimativa orçamental é meramente orientativa. Caso aceite, deverá ser revista "
        "pelo Dpto Técnico da Zorv",
        "Validade",
        "Indique a data final de validade do orçamento",
        "ORÇAMENTO FEITO COM UM PROJECTO ANTERIOR: o projecto mudou desde que se fez o "
        "orçamento",
        "ORÇAMENTO FEITO COM DADOS ANTERIORES: os dados das cargas térmicas mudaram desde que se "
        "fez o orçamento",
        "ORÇAMENTO FEITO COM DADOS ANTERIORES: os dados do projecto mudaram desde que se fez o "
        "orçamento e o projecto já não lhes corresponde",
        "Sem preço",
        "Há linhas sem preço: o total não as inclui."};
    static const TextosPresupuesto fr{
        "Valoration économique",
        "Nº Projet",
        "Limite de validité",
        "Designer",
        "Téléphone",
        "Client",
        "Référence:",
        "Référence",
        "Matériel",
        "Quantité",
        "Prix. UN",
        "Total Prix",
        "Total des positions",
        "Total",
        "Les prix qui apparaissent dans ce devis son purement orientatifs, et sont calculés sur "
        "le tarif en vigeur au moment de la demande, ainsi que l´offre spéciale s´il y a lieu.",
        "CETTE ÉVALUATION EST ORIENTATIVE. SI ELLE ÉTAIT ACCEPTÉ, ELLE DEVRAIT ÊTRE RÉVISÉE PAR "
        "LE D.TECHNIQUE DE ZORV",
        "Limite de validité",
        "Introduce la fecha final de validez del Presupuesto",
        "DEVIS ÉTABLI SUR UNE CONCEPTION ANTÉRIEURE : la conception a changé depuis que le devis "
        "a été fait",
        "DEVIS ÉTABLI SUR DES DONNÉES ANTÉRIEURES : les données des charges thermiques ont "
        "changé depuis que le devis a été fait",
        "DEVIS ÉTABLI SUR DES DONNÉES ANTÉRIEURES : les données du projet ont changé depuis que "
        "le devis a été fait et la conception n'y correspond plus",
        "Sans prix",
        "Des lignes sont sans prix : le total ne les inclut pas."};
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a language is added. Spanish leaves the switch and is also the fallback.
    switch (idioma) {
        case IdiomaCatalogo::portugues:
            return pt;
        case IdiomaCatalogo::frances:
            return fr;
        case IdiomaCatalogo::espanol:
            break;
    }
    return es;
}

// Picks the warning that inicializar_presupuesto puts between the logos. With
// PresupuestoAnterior::no it returns an empty text.
QString texto_anterior(const TextosPresupuesto& t, PresupuestoAnterior motivo) {
    switch (motivo) {
        case PresupuestoAnterior::no:
            break;
        case PresupuestoAnterior::diseno:
            return t.diseno_anterior;
        case PresupuestoAnterior::cargas:
            return t.cargas_anteriores;
        case PresupuestoAnterior::datos:
            return t.datos_anteriores;
    }
    return {};
}

// Builds the layout without any project data. The control names are a contract with
// inicializar_presupuesto, which asks for them by name whatever the language, so a control that
// one design does not print is still created and hidden. Renaming one here means renaming it
// there.
Informe informe_presupuesto(IdiomaCatalogo idioma) {
    const bool es = idioma == IdiomaCatalogo::espanol;
    const TextosPresupuesto& t = textos_presupuesto(idioma);
    const DatosFabricante& f = datos_fabricante();
    // Portuguese and French share the layout but keep separate report names. The title given here
    // is provisional: inicializar_presupuesto replaces it according to the project's type.
    Informe inf(es                                    ? QStringLiteral("presupuesto_sr")
                : idioma == IdiomaCatalogo::portugues ? QStringLiteral("presupuesto_sr_portu")
                                                      : QStringLiteral("presupuesto_sr_fr"),
                kTituloPresupuesto);
    inf.fuente = Fuente{QStringLiteral("Tahoma"), 9};

    inf.encabezado_informe(QStringLiteral("Sección4"), 0);

    Seccion& e = inf.encabezado_pagina(QStringLiteral("encabezado"), 4695);
    e.imagen(QStringLiteral("Image1"), 285, 0, 2280, 990, cargar_imagen(f.logo));
    // Created without a picture; the installer's logo is assigned later from CabeceraPresupuesto.
    e.imagen(QStringLiteral("img_logocliente"), 8220, 0, 2250, 900);
    // Between the logos, shown only on a budget kept after its design changed.
    e.etiqueta(QStringLiteral("lbl_diseno_anterior"), 2700, 180, 5400, 720, t.diseno_anterior)
        .negrita()
        .centrado()
        .colores(Qt::red)
        .oculto();
    e.etiqueta(QStringLiteral("Etiqueta3"), 270, 1065, 4515, 390,
               es ? f.empresa : f.empresa_exportacion)
        .puntos(12)
        .negrita();
    // A grey heading with white centred text. The label starts 45 below the top of the shape and
    // is 240 high, so it ends at 285, inside the 315 of the band; the white text would be lost on
    // paper if it left the grey.
    const auto banda = [&e](const char* forma, int x, int y, int w, const char* nombre, int lx,
                            int lw, const QString& texto) {
        e.forma(QString::fromUtf8(forma), x, y, w, 315, kGris, kGris);
        e.etiqueta(QString::fromUtf8(nombre), lx, y + 45, lw, 240, texto)
            .puntos(9.75)
            .negrita()
            .centrado()
            .colores(Qt::white);
    };
    // The frame under a band. Its first colour is left empty, where banda passes grey for both.
    const auto caja = [&e](const char* forma, int x, int y, int w, int h) {
        e.forma(QString::fromUtf8(forma), x, y, w, h, {}, kGris);
    };
    // The return type must be written out: a lambda without it would return a copy of the Control,
    // and a chained call such as centrado() would change the copy and not the report.
    const auto rotulo = [&e](const char* nombre, int x, int y, int w, const QString& texto,
                             bool negrita) -> Control& {
        return e.etiqueta(QString::fromUtf8(nombre), x, y, w, 240, texto)
            .puntos(9.75)
            .negrita(negrita);
    };
    banda("Forma1", 285, 1470, 4995, "Etiqueta4", 1155, 3330, t.valoracion);
    // Each frame begins where its band ends: 1470 + 315 = 1785. On the right the second band ends
    // at 2640 + 315 = 2955 and its frame at 2955 + 360 = 3315, level with the left frame, 1785 +
    // 1530 = 3315.
    caja("Forma2", 285, 1785, 4995, 1530);
    rotulo("Etiqueta1", 435, 1920, 2070, t.nproyecto, true);
    rotulo("lbl_nproyecto", 435, 2160, 2055, {}, false);
    rotulo("Etiqueta2", 2805, 1920, 2355, t.validez, true);
    rotulo("lbl_validez", 2805, 2160, 2355, {}, false);
    rotulo("Etiqueta5", 450, 2670, 2040, t.proyectista, true);
    rotulo("lbl_responsable", 450, 2910, 2070, {}, false);
    rotulo("Etiqueta7", 2805, 2670, 2310, t.telefono, true);
    rotulo("lbl_telefonocli", 2805, 2910, 2310, {}, false);
    banda("Forma4", 5640, 1470, 4845, "Etiqueta6", 5700, 4770, t.solicitante);
    caja("Forma3", 5640, 1785, 4845, 360);
    rotulo("lbl_cliente", 5700, 1845, 4770, {}, false).centrado();
    banda("Forma6", 5640, 2640, 4845, "Etiqueta15", 5670, 4770, t.referencia);
    caja("Forma5", 5640, 2955, 4845, 360);
    rotulo("lbl_refproyecto", 5700, 3015, 4770, {}, false).centrado();
    // The notices sit just above the column headings, and their heights are tight. The Spanish
    // ones end at 3930 + 300 = 4230, before the rule at 4245; the export ones end at 3945 + 300 =
    // 4245, before the rule at 4320.
    if (es) {
        e.etiqueta(QStringLiteral("Etiqueta17"), 270, 3435, 10230, 465, t.aviso_precios)
            .puntos(8.25)
            .centrado();
        e.etiqueta(QStringLiteral("Etiqueta8"), 255, 3930, 10230, 300, t.aviso_revision)
            .negrita()
            .centrado();
    } else {
        e.etiqueta(QStringLiteral("Etiqueta17"), 270, 3450, 10230, 495, t.aviso_precios).centrado();
        e.etiqueta(QStringLiteral("Etiqueta8"), 255, 3945, 10230, 300, t.aviso_revision)
            .puntos(8.25)
            .negrita()
            .centrado();
    }
    // Column headings between two rules; a little lower in the export design.
    const int regla1 = es ? 4245 : 4320, cabeza = es ? 4320 : 4395, regla2 = es ? 4620 : 4695;
    e.linea(QStringLiteral("Línea1"), 270, regla1, 10200).color_linea = kGris;
    e.etiqueta(QStringLiteral("Etiqueta9"), 270, cabeza, 450, 240, QStringLiteral("Pos."))
        .negrita();
    // The reference column holds a whole 12-digit reference.
    Control& c10 = e.etiqueta(QStringLiteral("Etiqueta10"), es ? 720 : 750, cabeza,
                              es ? 1545 : 1515, 240, t.col_referencia)
                       .negrita();
    if (!es) c10.centrado();
    e.etiqueta(QStringLiteral("Etiqueta11"), 2265, cabeza, 5010, 240, t.col_material)
        .negrita()
        .centrado();
    e.etiqueta(QStringLiteral("Etiqueta12"), 7140, cabeza, 1215, 240, t.col_cantidad)
        .negrita()
        .centrado();
    e.etiqueta(QStringLiteral("Etiqueta13"), 8295, cabeza, 1050, 240, t.col_precio)
        .negrita()
        .centrado();
    e.etiqueta(QStringLiteral("Etiqueta14"), es ? 9360 : 9480, cabeza, es ? 1140 : 1035, 240,
               t.col_total)
        .negrita()
        .a_la_derecha();
    e.linea(QStringLiteral("Línea2"), 270, regla2, 10200).color_linea = kGris;

    // One section per row of Temporal_Presupuesto. The last name given to each field is the column
    // it prints, so it has to match the names in the INSERT of rellenar_temporal_presupuesto.
    Seccion& d = inf.detalle(QStringLiteral("detalle"), es ? 825 : 765);
    const int y = es ? 90 : 105;
    d.campo(QStringLiteral("txtpos"), 300, y, 450, 240, QStringLiteral("pos"));
    Control& ref = d.campo(QStringLiteral("txtreferencia_material"), 750, y, 1545, 240,
                           QStringLiteral("ref_material"))
                       .negrita();
    // The reference follows the alignment of its heading: centred in the export design only.
    if (!es) ref.centrado();
    d.campo(QStringLiteral("txtmaterial"), 2295, y, 5010, 240, QStringLiteral("material"))
        .centrado();
    // The figures of a line print whole, smaller when a large one needs it.
    d.campo(QStringLiteral("txtcantidad"), 7215, y, 645, 240, QStringLiteral("cantidad"), kCantidad)
        .a_la_derecha()
        .encoger();
    d.campo(QStringLiteral("txt_un_venta"), 7860, y, 405, 240, QStringLiteral("un_venta"))
        .centrado();
    // Calculated and not a plain field, because the cell may have to print words in place of a
    // figure. The lambda keeps its own copy of the text, since it runs later, when the rows are
    // printed.
    d.calculado(
         QStringLiteral("txtprecio_un"), 8325, y, 1050, 240,
         [sin_precio = t.sin_precio](const Ambito& a) { return precio_impreso(a, sin_precio); })
        .centrado()
        .encoger();
    d.campo(QStringLiteral("txttotal_pvp"), es ? 9390 : 9480, y, es ? 1140 : 1035, 240,
            QStringLiteral("total_pvp"), kMoneda)
        .a_la_derecha()
        .encoger();
    // The second row of the line, under the material. It may grow, so a long commercial text is
    // not limited to the 240 given here.
    d.campo(QStringLiteral("Texto1"), es ? 870 : 950, es ? 420 : 435, es ? 6600 : 6150, 240,
            QStringLiteral("texto_comercial"))
        .puntos(8.25)
        .creciente();

    // The export footer is the Spanish one moved up by 150: the rule goes from 150 to 0, the
    // installer's line from 255 to 105 and the page number from 525 to 375.
    Seccion& p = inf.pie_pagina(QStringLiteral("pie"), es ? 765 : 720);
    p.linea(QStringLiteral("Línea4"), 285, es ? 150 : 0, 10200).color_linea = kGris;
    p.etiqueta(QStringLiteral("lbl_datoscli"), 420, es ? 255 : 105, 10200, 285, {}).centrado();
    p.etiqueta(QStringLiteral("Etiqueta49"), 4935, es ? 525 : 375, 570, 240,
               QStringLiteral("Página"));
    p.etiqueta(QStringLiteral("Etiqueta54"), 5565, es ? 525 : 375, 270, 240, QStringLiteral("%p"))
        .centrado();

    // The warning about unpriced lines has a different free space in each design. In Spanish it
    // goes at 480, under the total that ends at 180 + 240 = 420. In the export design it shares
    // the row of the sum, from 4290 to 9045, between the label ending at 4230 and the figure
    // starting at 9105.
    Seccion& tot = inf.pie_informe(QStringLiteral("totales"), es ? 1380 : 1635);
    // Totals alone under the page header would not show what they sum.
    tot.mantener_con_anteriores = 2;
    tot.linea(QStringLiteral("Línea3"), 285, 90, 10200).color_linea = kGris;
    // Shown only when a line has no price, beside or under the sum that leaves it out.
    tot.etiqueta(QStringLiteral("lbl_sin_precio"), es ? 285 : 4290, es ? 480 : 180,
                 es ? 10200 : 4755, 240, t.lineas_sin_precio)
        .negrita()
        .centrado()
        .encoger()
        .colores(Qt::red)
        .oculto();
    if (es) {
        tot.etiqueta(QStringLiteral("Etiqueta16"), 4980, 180, 3915, 240, t.total_pvp)
            .negrita()
            .a_la_derecha();
        tot.etiqueta(QStringLiteral("lbl_subtotal"), 9105, 180, 1350, 240, {})
            .negrita()
            .a_la_derecha()
            .encoger();
        // Starts at 800, clear of the unpriced-lines warning, which ends at 480 + 240 = 720, and
        // grows downwards with the note.
        tot.etiqueta(QStringLiteral("lbl_nota1"), 285, 800, 10200, 450, {})
            .puntos(8.25)
            .centrado()
            .creciente();
        // The Spanish budget ends with the total before tax, as its prices notice says.
        tot.etiqueta(QStringLiteral("lbl_impuesto"), 255, 165, 3915, 240, {}).oculto();
        // lbl_iva and lbl_total stay hidden and empty here, as inicializar_presupuesto fills them
        // for the other languages only.
        tot.etiqueta(QStringLiteral("lbl_iva"), 4380, 165, 1350, 240, {}).oculto();
        tot.etiqueta(QStringLiteral("Etiqueta19"), 255, 480, 3915, 240, t.total).oculto();
        tot.etiqueta(QStringLiteral("lbl_total"), 4380, 480, 1350, 240, {}).oculto();
        tot.etiqueta(QStringLiteral("lbl_nota2"), 3750, 585, 945, 240, {}).oculto();
        tot.etiqueta(QStringLiteral("lbl_nota3"), 3750, 225, 630, 240, {}).oculto();
    } else {
        tot.etiqueta(QStringLiteral("Etiqueta16"), 315, 180, 3915, 240, t.total_pvp);
        // The totals print whole, smaller when a large one needs it, as the lines do.
        tot.etiqueta(QStringLiteral("lbl_subtotal"), 9105, 180, 1350, 240, {})
            .a_la_derecha()
            .encoger();
        // The caption is left empty because it includes the tax rate, which is known only when
        // inicializar_presupuesto runs.
        tot.etiqueta(QStringLiteral("lbl_impuesto"), 315, 510, 3915, 240, {});
        tot.etiqueta(QStringLiteral("lbl_iva"), 9105, 510, 1350, 240, {}).a_la_derecha().encoger();
        tot.etiqueta(QStringLiteral("Etiqueta19"), 315, 825, 3915, 240, t.total).negrita();
        tot.etiqueta(QStringLiteral("lbl_total"), 9105, 825, 1350, 240, {})
            .negrita()
            .a_la_derecha()
            .encoger();
        // At 1185 it clears the total, which ends at 825 + 240 = 1065, and its 450 reach exactly
        // the section's height of 1635.
        tot.etiqueta(QStringLiteral("lbl_nota1"), 285, 1185, 10200, 450, {})
            .puntos(8.25)
            .centrado()
            .creciente();
        tot.etiqueta(QStringLiteral("lbl_nota2"), 5745, 570, 945, 240, {}).oculto();
        tot.etiqueta(QStringLiteral("lbl_nota3"), 5745, 210, 630, 240, {}).oculto();
    }
    return inf;
}

// An invalid date gives an empty text, which inicializar_presupuesto takes as a budget without an
// end date.
QString validez_por_defecto(const QDate& hoy) {
    return hoy.addMonths(1).toString(QStringLiteral("dd/MM/yyyy"));
}

// The text is read as a number and written again, so "1234,5" and "1.234,50" print alike. This
// mask uses the comma for thousands and the point for decimals, the reverse of kMoneda, so the two
// masks are not interchangeable.
QString total_impreso(const QString& texto) {
    return formatear(leer_numero_es(texto).value_or(0), QStringLiteral("##,##0.00 €"));
}

// Needs a report made by informe_presupuesto, and with the same language: given Spanish for an
// export design, the visible tax and total would stay blank.
void inicializar_presupuesto(Informe& informe, IdiomaCatalogo idioma,
                             const CabeceraPresupuesto& c) {
    informe.proyecto = c.num_proyecto;
    informe.titulo = titulo_presupuesto(c.tipo_proyecto);
    informe.control(QStringLiteral("lbl_nproyecto")).caption = c.num_proyecto;
    informe.control(QStringLiteral("lbl_cliente")).caption = c.cliente;
    // Without an end date the period is its start alone, with no dash left hanging.
    informe.control(QStringLiteral("lbl_validez")).caption =
        c.validez.isEmpty() ? c.fecha : c.fecha + QStringLiteral(" - ") + c.validez;
    informe.control(QStringLiteral("lbl_responsable")).caption = c.responsable;
    informe.control(QStringLiteral("lbl_refproyecto")).caption = c.referencia;
    // The rate goes in as the window's text, without being read as a number: "21" gives "Impuesto
    // repercutido (21%):". It is set in every language, so the Spanish design needs the control
    // too, though hidden.
    informe.control(QStringLiteral("lbl_impuesto")).caption =
        QStringLiteral("Impuesto repercutido (") + c.impuesto + QStringLiteral("%):");
    informe.control(QStringLiteral("lbl_subtotal")).caption = total_impreso(c.subtotal);
    // The Spanish design hides both controls, so they are left alone.
    if (idioma != IdiomaCatalogo::espanol) {
        informe.control(QStringLiteral("lbl_iva")).caption = total_impreso(c.iva);
        informe.control(QStringLiteral("lbl_total")).caption = total_impreso(c.total);
    }
    informe.control(QStringLiteral("img_logocliente")).imagen = c.logo_cliente;
    informe.control(QStringLiteral("lbl_telefonocli")).caption = c.telefono_cliente;
    informe.control(QStringLiteral("lbl_datoscli")).caption = c.datos_cliente;
    // An empty note leaves the caption as the design created it, blank.
    if (!c.nota1.isEmpty()) informe.control(QStringLiteral("lbl_nota1")).caption = c.nota1;
    // The same place says why, as the budget window does.
    Control& anterior = informe.control(QStringLiteral("lbl_diseno_anterior"));
    // Visibility is assigned in both directions, so the warning also disappears when a report is
    // set up again for a budget that stands.
    anterior.visible = c.anterior != PresupuestoAnterior::no;
    if (anterior.visible) anterior.caption = texto_anterior(textos_presupuesto(idioma), c.anterior);
    informe.control(QStringLiteral("lbl_sin_precio")).visible = c.lineas_sin_precio;
}

QString linea_instalador(const QString& empresa, const QString& direccion, const QString& poblacion,
                         const QString& provincia) {
    QStringList partes;
    // A part of only spaces counts as missing, but one that is kept goes in untrimmed. With a
    // company, a blank address, the town Getafe and the province Madrid the result is "Empresa -
    // Getafe - (Madrid)".
    for (const QString& p : {empresa, direccion, poblacion})
        if (!p.trimmed().isEmpty()) partes << p;
    // The province is tested before the brackets are added; afterwards an empty one would be "()"
    // and no longer look blank.
    if (!provincia.trimmed().isEmpty())
        partes << QStringLiteral("(") + provincia + QStringLiteral(")");
    return partes.join(QStringLiteral(" - "));
}

// Completes a CabeceraPresupuesto without touching the fields that come from the budget window, so
// it can run before or after those are set, but before inicializar_presupuesto uses them.
void leer_instalador_y_nota(const QString& cadena_datos, const QString& num_proyecto,
                            CabeceraPresupuesto& c) {
    // Without a defaults record the telephone and the company line keep what c already held, which
    // is empty in a fresh header.
    if (const std::optional<por_defecto::Valores> v = por_defecto::leer(cadena_datos)) {
        c.telefono_cliente = v->telefono_cliente;
        c.datos_cliente = linea_instalador(v->empresa_cliente, v->direccion_cliente,
                                           v->poblacion_cliente, v->provincia_cliente);
    }
    c.logo_cliente = logo_cliente(cadena_datos);
    c.nota1 = nota_proyecto(cadena_datos, num_proyecto);
    c.tipo_proyecto = tipo_proyecto(cadena_datos, num_proyecto);
    c.anterior = presupuesto_anterior(cadena_datos, num_proyecto);
    c.lineas_sin_precio = hay_lineas_sin_precio(cadena_datos, num_proyecto);
}

// Looks at the saved lines in Presupuestos, not at the work table, so it does not depend on the
// report having been filled.
bool hay_lineas_sin_precio(const QString& cadena_datos, const QString& num_proyecto) {
    // A price of blanks counts as missing, just like Null. A line with quantity 3 and price ' '
    // makes this true; a price of 0 is a price, and a line without quantity is ignored.
    return bd::existe(
        cadena_datos,
        QStringLiteral("SELECT 1 FROM Presupuestos WHERE num_proyecto = ? "
                       "AND cantidad IS NOT NULL AND (precio_un IS NULL OR TRIM(precio_un) = '')"),
        {num_proyecto});
}

}  // namespace calvidro
