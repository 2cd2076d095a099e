// SPDX-License-Identifier: GPL-3.0-or-later
#include "CupsLibrary.h"

#include <dlfcn.h>

namespace pellwick {

bool OpenCupsLibrary(const char* file, CupsLibrary& library) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return false;
    bool complete = true;
#define PELLWICK_CUPS_RESOLVE(name)                                                      \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
    complete = complete && library.name != nullptr;
    PELLWICK_CUPS_FUNCTIONS(PELLWICK_CUPS_RESOLVE)
#undef PELLWICK_CUPS_RESOLVE
    return complete;
}

const CupsLibrary* LoadCupsLibrary() {
    // The soname of Debian's libcups2; the library stays loaded for the life of
    // the process once printing has needed it.
    static CupsLibrary library;
    static const CupsLibrary* const loaded = OpenCupsLibrary("libcups.so.2", library) ? &library : nullptr;
    return loaded;
}

}  // namespace pellwick
