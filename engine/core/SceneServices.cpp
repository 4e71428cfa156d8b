/*
 * Holds the single table of function pointers and reports whether every one has been installed.
 */
#include "engine/core/SceneServices.h"

namespace lf {

SceneServices& SceneServices::Get() {
    static SceneServices services;
    return services;
}

bool SceneServices::complete() const {
    return clone && makeRectTransform && cancelOwnedTasks && findType && executionOrder && typeName &&
           gameTime;
}

}  // namespace lf
