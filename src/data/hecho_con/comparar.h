#pragma once
// The one way a stamp is compared with what is stored now, shared by every computation's
// record of what it was made from: SQL fragments over the stored values.

#include <QString>

namespace calvidro::hecho_con {

// "a differs from b" for two stored numbers, either of which may be empty.
QString distinto(const QString& a, const QString& b);
// The same for a number the computation reads as 0 when it is empty: filling the gap with 0
// changes nothing it read.
QString distinto_vacio_cero(const QString& a, const QString& b);
// The same for a text, empty or NULL alike.
QString texto_distinto(const QString& a, const QString& b);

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

}  // namespace calvidro::hecho_con
