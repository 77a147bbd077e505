#pragma once
// The pictures of the catalogue's pipes and insulation boards, which the design's pipe step
// and the extended loads' floor panel both show. Names are compared whole and exactly.

#include <QString>

namespace calvidro {

// The picture of the pipe roll: the K-DURA roll or the plain one.
QString imagen_de_tubo(const QString& tubo);
// The picture of a board: its own, its family's, or for any other board a plain board that
// names none; empty for no name.
QString imagen_de_placa(const QString& placa);

}  // namespace calvidro
