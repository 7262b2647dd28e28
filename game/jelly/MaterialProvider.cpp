/*
 * Binds the three material slots to their serialized names; the static getters read these slots.
 */
#include "game/jelly/MaterialProvider.h"

void MaterialProvider::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_pieceDefaultMaterial", _pieceDefaultMaterial);
    engine::Field(v, "_pieceBurnedMaterial", _pieceBurnedMaterial);
    engine::Field(v, "_pieceMissedMaterial", _pieceMissedMaterial);
}
