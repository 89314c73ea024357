// The library of the whole book: the scene layers' objects are linked in beside this file.
