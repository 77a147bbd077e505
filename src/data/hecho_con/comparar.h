#pragma once
// The one way a stamp is compared with what is stored now, shared by every computation's
// record of what it was made from: SQL fragments over the stored values.

#include <QByteArray>
#include <QString>
#include <QVariantList>

namespace calvidro::hecho_con {

// "a differs from b" for two stored numbers, either of which may be empty.
QString distinto(const QString& a, const QString& b);
// The same for a number the computation reads as 0 when it is empty: filling the gap with 0
// changes nothing it read.
QString distinto_vacio_cero(const QString& a, const QString& b);
// The same for a text, empty or NULL alike.
QString texto_distinto(const QString& a, const QString& b);

// The same rule for a stamp kept as text, value by value in SQLite's quote() form
// ("NULL", "20.5", "'Gres'"): a number within 1e-6, an empty number as 0 where it is read
// as 0, an empty text as ''.
enum class Regla { numero, vacio_cero, texto };
bool distintos_citados(const QString& a, const QString& b, Regla regla);

// The same for two distances read at whole metres, halves to even (4,5 and 4,4 are 4 m):
// empty and a number differ.
QString metros_distintos(const QString& a, const QString& b);

// The room l's bathroom mark as the design reads it: an empty mark is the type's.
extern const QString bano_de_local;

// The room's heat load now (SQL over the room l and its project p): a hand-typed one as
// typed; otherwise the one the last load computation stored with the room, or this user's
// working table where none was stored yet (circuits of an earlier build). `con_temporal`:
// the connection has a working database.
QString carga_actual(bool con_temporal, const QString& id_local = QStringLiteral("c.id_local"));

// A fingerprint of what a computation reads as stored: `sql` gives one value, the huella()
// of it (one pass in SQL), or no row for a project that is not there (then empty). Every
// fingerprint of this build starts with forma_huella. Throws bd::ErrorBd.
QByteArray huella_de_consulta(const QString& cadena, const QString& sql,
                              const QVariantList& valores);
extern const QByteArray forma_huella;

}  // namespace calvidro::hecho_con
