#include "CupsLibrary.h"

#include <dlfcn.h>

namespace pellwick {

namespace {

const CupsLibrary* Open() {
    // The soname of Debian's libcups2; the library stays loaded for the life of
    // the process once printing has needed it.
    void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    static CupsLibrary library;
    bool complete = true;
#define PELLWICK_CUPS_RESOLVE(name)                                                      \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name)); \
    complete = complete && library.name != nullptr;
    PELLWICK_CUPS_FUNCTIONS(PELLWICK_CUPS_RESOLVE)
#undef PELLWICK_CUPS_RESOLVE
    return complete ? &library : nullptr;
}

}  // namespace

const CupsLibrary* LoadCupsLibrary() {
    static const CupsLibrary* const library = Open();
    return library;
}

}  // namespace pellwick
