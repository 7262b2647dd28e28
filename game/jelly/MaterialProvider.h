#pragma once
// Hands out the three shared piece materials; the one created last answers.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Asset.h"
#include "engine/render/Material.h"

class MaterialProvider final : public engine::Behaviour {
    JELLY_COMPONENT(MaterialProvider)
public:
    void Reflect(engine::FieldVisitor& v) override;

    // Null before any provider was created (or once it is gone).
    static MaterialProvider* Instance() { return _instance.Get(); }
    static engine::Material* PieceDefaultMaterial() { return Instance()->_pieceDefaultMaterial.get(); }
    static engine::Material* PieceBurnedMaterial() { return Instance()->_pieceBurnedMaterial.get(); }
    static engine::Material* PieceMissedMaterial() { return Instance()->_pieceMissedMaterial.get(); }

protected:
    void Awake() override { _instance = this; }

private:
    engine::Asset<engine::Material> _pieceDefaultMaterial;
    engine::Asset<engine::Material> _pieceBurnedMaterial;
    engine::Asset<engine::Material> _pieceMissedMaterial;
    static inline engine::Ref<MaterialProvider> _instance;
};
