/*
 * Resolves an HD and pixel pair to one object by GameMaster::style, which must be set before the
 * call. Either reference may be null: its step is skipped, and a null kept object is returned as
 * null.
 */
#include "game/art/StyleModel.h"

#include "game/art/GameMaster.h"

lf::Ref<lf::GameObject> KeepStyleModel(const lf::Ref<lf::GameObject>& hd,
                                       const lf::Ref<lf::GameObject>& pixel) {
    bool isPixel = GameMaster::style == GameInfor::GC_PIXEL;
    lf::Ref<lf::GameObject> keep = isPixel ? pixel : hd;
    lf::Ref<lf::GameObject> drop = isPixel ? hd : pixel;
    if (keep) keep->SetActive(true);
    if (drop) lf::Object::Destroy(drop.get());
    return keep;
}
