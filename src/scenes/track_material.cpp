// Default surface materials of track pieces.
#include "scenes/track_material.h"

namespace sky::trackfile {

// Picks a piece's surface by its prop first and by its kind only when it has none, so a moving
// ramp is Metal and not Chevron.
SurfaceMaterial DefaultMaterial(const Piece& piece) {
    switch (piece.prop.kind) {
        case PropKind::LeftRightMove:
        case PropKind::AutoMove:
        case PropKind::AutoRotate:
            return SurfaceMaterial::Metal;
        case PropKind::SetSceneObject:
            // The prop's status decides: true gives Wood, false gives Hazard.
            return piece.prop.status ? SurfaceMaterial::Wood : SurfaceMaterial::Hazard;
        case PropKind::None:
            break;
    }
    switch (piece.kind) {
        case PieceKind::RampUp:
        case PieceKind::RampDown:
            return SurfaceMaterial::Chevron;
        case PieceKind::Gate:
            return SurfaceMaterial::Hazard;
        default:
            return SurfaceMaterial::Road;
    }
}

// A material set in the file wins over the default.
SurfaceMaterial MaterialOf(const Piece& piece) {
    return piece.material.value_or(DefaultMaterial(piece));
}

}  // namespace sky::trackfile
