/*
 * Holds the one RectFields table, whose pointers start out null.
 */
#include "engine/assets/RectFields.h"

namespace lf {

RectFields& RectFields::Get() {
    static RectFields fields;
    return fields;
}

}  // namespace lf
