/*
 * Walks the loaded shared objects once per process and reopens each one that has a name, with
 * flags that forbid unloading; without the address sanitizer macro the body is empty.
 */
#include "engine/render/DriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <mutex>
#endif

namespace engine {

void pinLoadedLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    static std::once_flag once;
    std::call_once(once, [] {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                // RTLD_NOLOAD: only what is already there; RTLD_NODELETE: it stays.
                if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                // Zero keeps the walk going; any other value would end it at this library.
                return 0;
            },
            nullptr);
    });
#endif
}

}  // namespace engine
