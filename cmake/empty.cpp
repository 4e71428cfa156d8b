// Every library target gets this translation unit, so a layer whose folder has no sources yet
// still forms a valid (empty) static library.
